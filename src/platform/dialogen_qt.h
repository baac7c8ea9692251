/*
 * QtDialogen overrides every member of Dialogen, VraagStandaardNee included, so that the Qt
 * question box makes Nee its default; main() hands one to ZetDialogen.
 */
#pragma once
// The user dialogs on Qt's own message boxes, input box and file dialogs.

#include "platform/dialogen.h"

namespace koersgok {

// Holds no state, so one instance serves every window.
class QtDialogen : public Dialogen {
public:
    void Melding(QWidget* ouder, const QString& tekst, MeldingSoort soort,
                 const QString& titel) override;
    bool Vraag(QWidget* ouder, const QString& tekst, const QString& titel) override;
    bool VraagStandaardNee(QWidget* ouder, const QString& tekst, const QString& titel) override;
    std::optional<QString> Invoer(QWidget* ouder, const QString& titel, const QString& vraag,
                                  const QString& standaard) override;
    QStringList OpenBestanden(QWidget* ouder, const BestandKeuze& keuze) override;
    std::optional<QString> BewaarBestand(QWidget* ouder, const BestandKeuze& keuze) override;
};

} // namespace koersgok
