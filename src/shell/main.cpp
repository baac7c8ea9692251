// Koersgok: the program. Its working folder is the pool folder.

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <filesystem>
#include <memory>
#include <system_error>

#include "platform/dialogen_qt.h"
#include "platform/help.h"
#include "platform/sleutelring/sleutelring.h"
#include "platform/tekst_qt.h"
#include "platform/venstermaat.h"
#include "shell/opstart.h"
#include "shell/tekening.h"

int main(int argc, char** argv) {
    koersgok::ZetNederlandseLocale(); // before the first widget
    QApplication app(argc, argv);
    koersgok::ZetGetallenZonderLocale(); // the application object took the desktop's locale
    QApplication::setApplicationName(QStringLiteral("Koersgok"));
    QApplication::setWindowIcon(koersgok::ProgrammaIcoon());
    // Qt's own dialogs (file choosers, print preview, standard buttons) in Dutch.
    QTranslator qtNl;
    if (qtNl.load(QStringLiteral("qtbase_nl"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtNl);
    // Wayland desktops match the window to koersgok.desktop (its icon, its menu entry).
    QGuiApplication::setDesktopFileName(QStringLiteral("koersgok"));

    koersgok::QtDialogen dialogen;
    koersgok::ZetDialogen(&dialogen);
    // Every dialog opens at the size the user gave it last time.
    koersgok::VenstermaatGeheugen maten;
    koersgok::ActiveerHelp();
    // The mailbox password in the desktop's keyring where one runs (else in Koersgok.Sys,
    // protected with the user's key).
    koersgok::Sleutelring sleutelring;
    koersgok::ZetKluis(&sleutelring);

    // The pool is large (about 1.8 MB): it lives on the heap for the whole run.
    auto pool = std::make_unique<koersgok::Poule>();
    std::error_code ec;
    if (auto werkMap = std::filesystem::current_path(ec); !ec)
        pool->WerkMap = werkMap;

    auto hoofd = koersgok::StartOp(*pool, koersgok::Vensters());
    hoofd->show();
    return app.exec();
}
