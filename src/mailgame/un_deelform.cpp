/*
 * Offers three HTML pages of the pool (participation form, rules and rider list), each as a row
 * with a tick box, a file name field and a browse button, and writes the ticked ones to disk. The
 * constructor builds every row through one lambda that returns a Pagina holding the row's widgets
 * and its default file name. FormActivate puts each default name back and ZetVelden enables a
 * row's field and button only while its box is ticked. Bladeren fills a field from a save dialog,
 * and btn_opslaanClick writes the ticked pages in a fixed order, stopping at the first failure.
 */
#include "mailgame/un_deelform.h"

#include <QCheckBox>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QToolButton>
#include <QVBoxLayout>

#include "mailgame/deelform.h"
#include "platform/bediening.h"
#include "platform/dialogen.h"
#include "platform/tekst_qt.h"

namespace koersgok {

namespace {

// The view is read by its size rather than up to a NUL, so it need not end in one; each byte
// becomes one Latin-1 character.
QString Latijn(std::string_view ascii) {
    return QString::fromLatin1(ascii.data(), ascii.size());
}

} // namespace

Tfrm_deelform::Tfrm_deelform(Poule& pool, QWidget* parent) : Dialoog(parent), m_pool(pool) {
    setObjectName(QStringLiteral("Tfrm_deelform"));
    setWindowTitle(QStringLiteral("Deelnameformulier"));

    auto* rooster = new QGridLayout;
    // Builds the row at grid row `rij` and returns its widgets by value. The box starts ticked,
    // and clicking it runs ZetVelden so that the row's field and button follow it.
    auto maak = [&](const char* chk, const QString& tekst, const char* edt, std::string_view naam,
                    int rij) {
        Pagina p;
        p.chk = new QCheckBox(tekst, this);
        p.chk->setObjectName(QString::fromLatin1(chk));
        p.chk->setChecked(true);
        p.edt = new QLineEdit(this);
        p.edt->setObjectName(QString::fromLatin1(edt));
        // The field is at least about 40 average characters wide, so a full path stays readable.
        p.edt->setMinimumWidth(fontMetrics().averageCharWidth() * 40);
        p.bladeren = new QToolButton(this);
        p.bladeren->setObjectName(QString::fromLatin1(edt) + QStringLiteral("_bladeren"));
        p.bladeren->setText(QStringLiteral("..."));
        p.bladeren->setToolTip(QStringLiteral("Bestand kiezen"));
        p.standaard = Latijn(naam);
        rooster->addWidget(p.chk, rij, 0);
        rooster->addWidget(p.edt, rij, 1);
        rooster->addWidget(p.bladeren, rij, 2);
        connect(p.chk, &QCheckBox::clicked, this, [this] { ZetVelden(); });
        return p;
    };
    m_deelname = maak("chk_deelnemen", QStringLiteral("Deelnameformulier opslaan als:"),
                      "edt_deelname", DeelnamePaginaNaam, 0);
    m_regels = maak("chk_regels", QStringLiteral("Spelregels opslaan als:"), "edt_spelregels",
                    SpelregelsPaginaNaam, 1);
    m_renners = maak("chk_renners", QStringLiteral("Lijst wielrenners opslaan als:"),
                     "edt_wielrenners", WielrennersPaginaNaam, 2);
    // Connected only after all three members are assigned: p points at the member itself, whereas
    // a pointer taken inside maak would point at a local that no longer exists.
    for (const Pagina* p : {&m_deelname, &m_regels, &m_renners})
        connect(p->bladeren, &QToolButton::clicked, this, [this, p] { Bladeren(*p); });

    m_opslaan = Knop(this, "btn_opslaan", QStringLiteral("HTML-genereren"));
    m_ok = Knop(this, "btn_ok", QStringLiteral("OK"));
    m_ok->setDefault(true);
    connect(m_opslaan, &QPushButton::clicked, this, &Tfrm_deelform::btn_opslaanClick);
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* knoppen = KnoppenRij({m_opslaan, m_ok});
    auto* kolom = new QVBoxLayout(this);
    kolom->addLayout(rooster);
    kolom->addSpacing(8);
    kolom->addLayout(knoppen);
}

// Every activation throws away names typed earlier and shows the default names again.
void Tfrm_deelform::FormActivate() {
    for (Pagina* p : {&m_deelname, &m_regels, &m_renners})
        p->edt->setText(p->standaard);
    ZetVelden();
}

void Tfrm_deelform::ZetVelden() {
    for (const Pagina* p : {&m_deelname, &m_regels, &m_renners}) {
        p->edt->setEnabled(p->chk->isChecked());
        p->bladeren->setEnabled(p->chk->isChecked());
    }
}

void Tfrm_deelform::Bladeren(const Pagina& pagina) {
    BestandKeuze keuze;
    keuze.titel = QStringLiteral("Exporteren naar HTML");
    keuze.filter = QStringLiteral("HTML-bestanden (*.html *.htm)");
    keuze.standaardExtensie = QStringLiteral("html");
    keuze.voorgesteldeNaam = pagina.standaard;
    keuze.map = QString::fromStdString(m_pool.WerkMap.string());
    // When the save dialog is cancelled, the field keeps its text.
    if (auto pad = dialogen().BewaarBestand(this, keuze))
        pagina.edt->setText(*pad);
}

void Tfrm_deelform::btn_opslaanClick() {
    using Maker = std::vector<std::string> (*)(const Poule&);
    // Pairs each row with the function that makes its lines; the order of this table is the order
    // of writing.
    const std::pair<const Pagina*, Maker> paginas[] = {{&m_deelname, DeelnamePagina},
                                                       {&m_regels, SpelregelsPagina},
                                                       {&m_renners, WielrennersPagina}};
    for (const auto& [pagina, maker] : paginas) {
        if (!pagina->chk->isChecked())
            continue;
        // A name without a folder lies in the program's working folder.
        const std::filesystem::path pad =
            m_pool.WerkMap / std::filesystem::path(pagina->edt->text().toStdString());
        // An absolute name replaces WerkMap altogether, because operator/ with an absolute right
        // side yields that side. On a failure the loop returns: pages written earlier stay, later
        // ones are not written, and no "Klaar" message follows.
        if (!GeenFout(this, SchrijfPagina(pad, maker(m_pool))))
            return;
    }
    // Also shown when no box is ticked and nothing was written.
    dialogen().Melding(this, QStringLiteral("HTML gegenereerd."), MeldingSoort::Informatie,
                       QStringLiteral("Klaar"));
}

} // namespace koersgok
