/*
 * Builds the shared layout of an option dialog. The constructor sets the name, title and help
 * context. MaakVinkjes and Kolom make the option widgets, and Afronden, called once they exist,
 * puts them above a button row that ends in AfdrukKnop and OK.
 */
#include "platform/optiedialoog.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/afdrukknop.h"
#include "platform/altletters.h"
#include "platform/bediening.h"

namespace koersgok {

OptieDialoog::OptieDialoog(const char* objectNaam, const QString& titel, int helpContext,
                           QWidget* ouder)
    : QDialog(ouder) {
    ZetKop(this, objectNaam, titel, helpContext);
}

std::vector<QCheckBox*> OptieDialoog::MaakVinkjes(std::initializer_list<Vinkje> tabel,
                                                  QWidget* ouder) {
    std::vector<QCheckBox*> uit;
    for (const Vinkje& v : tabel) {
        // Without an ouder the dialog becomes the box's parent, so Qt deletes the box with the
        // dialog.
        auto* c = new QCheckBox(v.tekst, ouder ? ouder : this);
        c->setObjectName(QString::fromLatin1(v.naam));
        c->setChecked(true);
        uit.push_back(c);
    }
    return uit;
}

QVBoxLayout* OptieDialoog::Kolom(const std::vector<QWidget*>& widgets) {
    auto* kolom = new QVBoxLayout;
    for (QWidget* w : widgets)
        kolom->addWidget(w);
    kolom->addStretch(1);
    return kolom;
}

void OptieDialoog::Afronden(QLayout* boven, const QString& hint, Bouw bouw,
                            std::initializer_list<QPushButton*> extra, bool vast) {
    m_print = new AfdrukKnop(hint, std::move(bouw), this);
    auto* ok = Knop(this, "btn_ok", QStringLiteral("OK"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* knoppen = KnoppenRij({});
    for (QPushButton* k : extra)
        knoppen->addWidget(k);
    knoppen->addWidget(m_print);
    knoppen->addWidget(ok);
    // Passing this as parent makes the column the dialog's layout.
    auto* kolom = new QVBoxLayout(this);
    kolom->addLayout(boven);
    kolom->addSpacing(12);
    kolom->addLayout(knoppen);
    GeefAltLetters(this);
    if (vast)
        setFixedSize(sizeHint());
}

} // namespace koersgok
