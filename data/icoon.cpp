// Writes the program icon as PNG files, DOEL/<side>/koersgok.png, from the program's own
// drawing, for the desktop's icon theme. Runs at build time on the offscreen platform.

#include <QDir>
#include <QGuiApplication>

#include "shell/tekening.h"

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc != 2)
        return 2;
    for (int zijde : {16, 32, 48, 64, 128, 256}) {
        const QString map =
            QString::fromLocal8Bit(argv[1]) + QLatin1Char('/') + QString::number(zijde);
        if (!QDir().mkpath(map) ||
            !koersgok::IcoonPlaatje(zijde).save(map + QStringLiteral("/koersgok.png"), "PNG"))
            return 1;
    }
    return 0;
}
