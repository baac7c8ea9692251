#pragma once
// Scripted dialogs that also note whether the "Afdrukken" button was enabled while the save
// dialog of an export was open.

#include <QPointer>
#include <QWidget>

#include "support/scripted_dialogen.h"

namespace koersgok::test {

class ExportDialogen : public ScriptedDialogen {
public:
    QPointer<QWidget> knop;
    bool knopAanTijdensBewaren = true;

    std::optional<QString> BewaarBestand(QWidget* ouder, const BestandKeuze& keuze) override {
        if (knop)
            knopAanTijdensBewaren = knop->isEnabled();
        return ScriptedDialogen::BewaarBestand(ouder, keuze);
    }
};

} // namespace koersgok::test
