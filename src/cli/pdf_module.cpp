// koersgok-pdf.so: the report renderer for koersgok-cli, which loads it only to write a PDF,
// so that the tool's other commands start without Qt.

#include <QGuiApplication>
#include <cstdio>
#include <string>

#include "platform/rapport_qt.h"

extern "C" __attribute__((visibility("default"))) int
koersgok_schrijf_pdf(const koersgok::rapport::Rapport* r, const char* pad, char* fout,
                     std::size_t foutGrootte) {
    // Qt's own notes (a missing runtime folder and the like) are no concern of a script:
    // only its errors reach standard error. Errors of the report come back as values.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& msg) {
        if (type == QtCriticalMsg || type == QtFatalMsg)
            std::fprintf(stderr, "%s\n", qPrintable(msg));
    });
    // Fonts and the PDF writer need a GUI application; no display is needed.
    int argc = 3;
    char naam[] = "koersgok-cli", platform[] = "-platform", offscreen[] = "offscreen";
    char* argv[] = {naam, platform, offscreen, nullptr};
    QGuiApplication app(argc, argv);
    if (auto f = koersgok::SchrijfPdf(*r, pad)) {
        const std::string tekst = f->Tekst();
        std::snprintf(fout, foutGrootte, "%s", tekst.c_str());
        return 1;
    }
    return 0;
}
