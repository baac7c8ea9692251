#include "mailgame/un_emailproces.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QTableWidget>
#include <QVBoxLayout>

#include "mailgame/bericht.h"
#include "mailgame/deelname.h"
#include "mailgame/un_em_deelname.h"
#include "platform/dialogen.h"
#include "platform/tekst_qt.h"

namespace koersgok {

namespace {

enum Kolom { Nr, Afzender, Naam, Email, Onderwerp, Kolommen };

const QString GeenKoersgok = QStringLiteral("Geen Koersgok-bericht");

QLabel* Tekstlabel(QWidget* ouder, const char* naam, const QString& tekst) {
    auto* l = new QLabel(tekst, ouder);
    l->setObjectName(QString::fromLatin1(naam));
    l->setTextFormat(Qt::PlainText);
    l->setWordWrap(true);
    return l;
}

struct Bezig {
    Bezig() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Bezig() { QApplication::restoreOverrideCursor(); }
};

} // namespace

Tfrm_emailproces::Tfrm_emailproces(Poule& pool, QWidget* parent)
    : QDialog(parent), m_pool(pool), m_pop(*this) {
    setObjectName(QStringLiteral("Tfrm_emailproces"));
    setWindowTitle(QStringLiteral("Email verwerken"));
    m_deelname = new Tfrm_em_deelname(pool, this);

    auto* label1 = Tekstlabel(this, "Label1",
                              QStringLiteral("Helaas blijft dit een testonderdeel. Succes niet "
                                             "verzekerd. Gebruik op eigen risico. Helaas..."));
    QFont vet = label1->font();
    vet.setBold(true);
    label1->setFont(vet);
    auto* verbinden = Tekstlabel(
        this, "lbl_verbinden",
        QStringLiteral("Maak zelf een verbinding met de provider/servicedienst via externe "
                       "toegang of andere mogelijkheid. Via deze knop wordt de postbus geopend. "
                       "Wellicht wordt toch een verbinding gemaakt. De verbinding moet open "
                       "blijven tot alle stappen gereed zijn."));
    m_connect = new QPushButton(QStringLiteral("Ophalen"), this);
    m_connect->setObjectName(QStringLiteral("btn_connect"));
    m_connect->setAutoDefault(false);
    m_bestand = new QPushButton(QStringLiteral("Bericht openen..."), this);
    m_bestand->setObjectName(QStringLiteral("btn_bestand"));
    m_bestand->setToolTip(QStringLiteral("Een opgeslagen bericht (.eml) verwerken"));
    m_bestand->setAutoDefault(false);
    auto* overzicht = Tekstlabel(
        this, "lbl_overzicht",
        QStringLiteral("Overzicht van de berichten in de postbus (alleen berichten van Koersgok "
                       "worden gebruikt, de rest wordt genegeerd) Dubbelklik om een bericht te "
                       "verwerken of in te zien:"));

    m_overzicht = new QTableWidget(this);
    m_overzicht->setObjectName(QStringLiteral("asg_overzicht"));
    m_overzicht->setColumnCount(Kolommen);
    m_overzicht->setHorizontalHeaderLabels(
        {QStringLiteral("Nr"), QStringLiteral("Afzender"), QStringLiteral("Naam deelnemer"),
         QStringLiteral("Email-adres in bericht"), QStringLiteral("Onderwerp")});
    const int breedtes[Kolommen] = {40, 200, 150, 130, 70};
    for (int k = 0; k < Kolommen; ++k)
        m_overzicht->setColumnWidth(k, breedtes[k]);
    m_overzicht->horizontalHeader()->setStretchLastSection(true);
    m_overzicht->verticalHeader()->hide();
    m_overzicht->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_overzicht->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_overzicht->setSelectionMode(QAbstractItemView::SingleSelection);
    m_overzicht->setMinimumSize(620, 240);

    m_status = Tekstlabel(this, "lbl_bericht1", QString());
    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_ok->setObjectName(QStringLiteral("btn_ok"));
    m_ok->setAutoDefault(false);

    connect(m_connect, &QPushButton::clicked, this, &Tfrm_emailproces::btn_connectClick);
    connect(m_bestand, &QPushButton::clicked, this, [this] { m_deelname->ToonBerichtBestand(); });
    connect(m_overzicht, &QTableWidget::cellDoubleClicked, this,
            [this](int rij, int) { asg_overzichtDblClick(rij); });
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* knoppen = new QHBoxLayout;
    knoppen->addWidget(m_connect);
    knoppen->addWidget(m_bestand);
    knoppen->addStretch(1);
    auto* onder = new QHBoxLayout;
    onder->addWidget(m_status, 1);
    onder->addWidget(m_ok);
    auto* kolom = new QVBoxLayout(this);
    kolom->addWidget(label1);
    kolom->addWidget(verbinden);
    kolom->addLayout(knoppen);
    kolom->addWidget(overzicht);
    kolom->addWidget(m_overzicht, 1);
    kolom->addLayout(onder);
}

Tfrm_emailproces::~Tfrm_emailproces() = default;

void Tfrm_emailproces::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (!e->spontaneous())
        Reset();
}

void Tfrm_emailproces::Reset() {
    m_teller = 0;
    m_modus = Ophaalmodus::Geen;
    m_overzicht->clearContents();
    m_overzicht->setRowCount(1);
    m_status->clear();
}

void Tfrm_emailproces::Meld(const std::string& fout) {
    dialogen().Melding(this, QString::fromStdString(fout), MeldingSoort::Fout,
                       QStringLiteral("Fout"));
}

void Tfrm_emailproces::btn_connectClick() {
    Reset();
    // Ending the session lets the server carry out the deletions made in it.
    if (m_pop.Verbonden())
        m_pop.Verbreek();
    const TSysteem& s = m_pool.Systeem;
    Bezig bezig;
    if (auto fout = m_pop.Verbind(s.PopHost.sv(), {s.Gebruikersnaam.str(), s.Wachtwoord.str()})) {
        Meld(*fout);
        return;
    }
    for (int i = 1; i <= m_pop.Aantal(); ++i) {
        m_modus = Ophaalmodus::Lijst;
        if (auto fout = m_pop.Haal(i)) {
            // The list would no longer match the mailbox: it starts again empty.
            Reset();
            Meld(*fout);
            return;
        }
    }
    m_modus = Ophaalmodus::Geen;
}

void Tfrm_emailproces::BijVerbinden(int aantal) {
    m_status->clear();
    if (aantal < 1) {
        m_status->setText(QStringLiteral("Er zijn op dit moment geen berichten in de postbus"));
        return;
    }
    m_status->setText(QStringLiteral("Er zijn in totaal %1 berichten aanwezig.").arg(aantal));
    m_overzicht->setRowCount(aantal);
}

void Tfrm_emailproces::BijOpgehaald(int nummer, const std::string& ruw) {
    const Bericht bericht = LeesBericht(ruw);
    if (m_modus == Ophaalmodus::Lijst) {
        const int rij = m_teller++;
        const bool deelname = IsDeelnameBericht(bericht.onderwerp);
        const FormulierTekst velden(bericht.regels);
        const QString cellen[Kolommen] = {QString::number(m_teller), NaarQt(bericht.afzender),
                                          deelname ? NaarQt(velden.Veld("naam")) : GeenKoersgok,
                                          deelname ? NaarQt(velden.Veld("email")) : GeenKoersgok,
                                          NaarQt(bericht.onderwerp)};
        for (int k = 0; k < Kolommen; ++k)
            m_overzicht->setItem(rij, k, new QTableWidgetItem(cellen[k]));
    } else if (m_modus == Ophaalmodus::Openen) {
        m_modus = Ophaalmodus::Geen;
        m_getoond = true;
        m_deelname->ToonPostbusBericht(bericht, [this, nummer] { return m_pop.Wis(nummer); });
    }
}

void Tfrm_emailproces::asg_overzichtDblClick(int rij) {
    const auto cel = [this, rij](int k) {
        const QTableWidgetItem* item = m_overzicht->item(rij, k);
        return item ? item->text() : QString();
    };
    m_status->setText(QString::number(rij + 1) + QLatin1Char('=') + cel(Onderwerp));
    if (!IsDeelnameBericht(NaarPool(cel(Onderwerp))))
        return;
    m_geopend = cel(Nr).toInt();
    m_modus = Ophaalmodus::Openen;
    m_getoond = false;
    std::optional<std::string> fout;
    {
        Bezig bezig;
        fout = m_pop.Haal(m_geopend);
    }
    m_modus = Ophaalmodus::Geen;
    if (fout) {
        Meld(*fout);
        return;
    }
    // After the message dialog the mailbox is fetched anew, which carries out a deletion.
    if (m_getoond)
        btn_connectClick();
}

void Tfrm_emailproces::done(int r) {
    m_pop.Verbreek();
    QDialog::done(r);
}

} // namespace koersgok
