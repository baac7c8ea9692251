#pragma once
// A radio group as the option dialogs use it: a framed group of radio buttons, one of which
// is chosen, addressed by index. The buttons are named after the group: rgp_adres_0, ...

#include <QGroupBox>
#include <QStringList>

class QButtonGroup;
class QRadioButton;
class QVBoxLayout;

namespace koersgok {

class KeuzeGroep : public QGroupBox {
    Q_OBJECT
public:
    // The first item is chosen.
    KeuzeGroep(const QString& naam, const QString& titel, const QStringList& items, QWidget* ouder);

    int Index() const;        // -1 when no item is chosen
    void ZetIndex(int index); // -1: none chosen
    int Aantal() const;
    QRadioButton* Knop(int index) const;
    void ZetTekst(int index, const QString& tekst);
    // A text from outside (the organiser's caption of an address line) shown as it is: an
    // '&' in it is no Alt letter. The window gives the button a letter afterwards.
    void ZetTekstLetterlijk(int index, const QString& tekst);
    // Replaces the items; the first is chosen.
    void ZetItems(const QStringList& items);

Q_SIGNALS:
    // The user chose an item.
    void gekozen(int index);

private:
    QButtonGroup* m_groep;
    QVBoxLayout* m_kolom;
};

} // namespace koersgok
