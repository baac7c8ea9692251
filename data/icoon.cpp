// koersgok-icoon DOEL ZIJDE...: writes the program icon as DOEL/<ZIJDE>/koersgok.png for each
// side, painted by the program's own drawing, for the desktop's icon theme. Runs at build
// time on the offscreen platform.

#include <QDir>
#include <QGuiApplication>

#include "shell/tekening.h"

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc < 3)
        return 2;
    for (int i = 2; i < argc; ++i) {
        bool ok = false;
        const int zijde = QString::fromLocal8Bit(argv[i]).toInt(&ok);
        const QString map =
            QString::fromLocal8Bit(argv[1]) + QLatin1Char('/') + QString::number(zijde);
        if (!ok || zijde <= 0 || !QDir().mkpath(map) ||
            !koersgok::IcoonPlaatje(zijde).save(map + QStringLiteral("/koersgok.png"), "PNG"))
            return 1;
    }
    return 0;
}
