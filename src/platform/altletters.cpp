#include "platform/altletters.h"

#include <QAbstractButton>
#include <QKeySequence>
#include <QLabel>
#include <QMap>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QWidget>
#include <functional>
#include <vector>

namespace koersgok {

namespace {

// Where a button keeps a letter that its text does not show (ZetSneltoets, ZetTekstMetLetter).
constexpr const char* LetterEigenschap = "koersgokAltLetter";

// The letter after a single '&', lower case; a null character when there is none.
QChar Letter(const QString& tekst) {
    for (qsizetype i = 0; i + 1 < tekst.size(); ++i) {
        if (tekst[i] != QLatin1Char('&'))
            continue;
        if (tekst[i + 1] == QLatin1Char('&')) {
            ++i;
            continue;
        }
        return tekst[i + 1].toLower();
    }
    return {};
}

// Where a letter may go: the starts of the words (what a user looks for), or the other letters
// and digits of the text; plain ASCII only, so the key is on every keyboard.
std::vector<qsizetype> Kandidaten(const QString& tekst, bool woordBegin) {
    std::vector<qsizetype> uit;
    for (qsizetype i = 0; i < tekst.size(); ++i) {
        const QChar c = tekst[i];
        if (!c.isLetterOrNumber() || c.unicode() > 0x7F)
            continue;
        if (woordBegin == (i == 0 || !tekst[i - 1].isLetterOrNumber()))
            uit.push_back(i);
    }
    return uit;
}

std::vector<qsizetype> Kandidaten(const QString& tekst) {
    std::vector<qsizetype> uit = Kandidaten(tekst, true);
    const std::vector<qsizetype> rest = Kandidaten(tekst, false);
    uit.insert(uit.end(), rest.begin(), rest.end());
    return uit;
}

// A button's letter as its shortcut only (no letter of its text is free: "...", "OK" in a
// crowded dialog), named in its tool tip.
void ZetSneltoets(QAbstractButton* knop, QChar c) {
    const QKeySequence toets(
        QKeyCombination(Qt::AltModifier, static_cast<Qt::Key>(c.toUpper().unicode())));
    knop->setProperty(LetterEigenschap, c);
    knop->setShortcut(toets);
    const QString hint = knop->toolTip();
    const QString naam = toets.toString(QKeySequence::NativeText);
    knop->setToolTip(hint.isEmpty() ? naam : hint + QStringLiteral(" (") + naam + QLatin1Char(')'));
}

// A control that takes an Alt letter (a button, a field's caption, a tab): its text, its
// letter, and how to set them.
struct Letterdrager {
    QWidget* w;   // the button or the caption; the tab control for a tab
    int tab = -1; // the tab's index
    QString Tekst() const {
        if (tab >= 0)
            return static_cast<QTabWidget*>(w)->tabText(tab);
        if (auto* b = qobject_cast<QAbstractButton*>(w))
            return b->text();
        return static_cast<QLabel*>(w)->text();
    }
    void Zet(const QString& t) const {
        if (tab >= 0)
            static_cast<QTabWidget*>(w)->setTabText(tab, t);
        else if (auto* b = qobject_cast<QAbstractButton*>(w))
            b->setText(t);
        else
            static_cast<QLabel*>(w)->setText(t);
    }
    // Its letter: marked in its text, or kept as a button's shortcut.
    QChar Huidig() const {
        const QChar c = Letter(Tekst());
        return c.isNull() && tab < 0 ? w->property(LetterEigenschap).toChar() : c;
    }
    QAbstractButton* Knop() const { return tab < 0 ? qobject_cast<QAbstractButton*>(w) : nullptr; }
    QString Naam() const { return Tekst().remove(QLatin1Char('&')); }
};

// The page of a tab control the widget lies on (nullptr: the window's own part), and
// whether it is hidden for good (hidden itself or in a hidden part, not merely on a page of a
// stack that shows another page now).
QWidget* PaginaVan(QWidget* w, QWidget* venster, bool& verborgen) {
    verborgen = false;
    QWidget* pagina = nullptr;
    for (QWidget* a = w; a && a != venster; a = a->parentWidget()) {
        auto* stapel = qobject_cast<QStackedWidget*>(a->parentWidget());
        if (stapel && qobject_cast<QTabWidget*>(stapel->parentWidget())) {
            pagina = a; // the outermost page: a page within it is in view with it
            continue;
        }
        // A page of another stack (a chooser shown by turns) comes into view with the rest.
        if (a->isHidden() && !stapel)
            verborgen = true;
    }
    return pagina;
}

struct Groepen {
    std::vector<Letterdrager> eigen;                   // the window's own controls and tabs
    QMap<QWidget*, std::vector<Letterdrager>> paginas; // per tab page
};

Groepen Verzamel(QWidget* venster) {
    Groepen g;
    const auto voegToe = [&](QWidget* w, Letterdrager d) {
        bool verborgen = false;
        QWidget* pagina = PaginaVan(w, venster, verborgen);
        if (verborgen)
            return;
        if (pagina)
            g.paginas[pagina].push_back(d);
        else
            g.eigen.push_back(d);
    };
    for (QWidget* w : venster->findChildren<QWidget*>()) {
        if (w->window() != venster) // a dialog of its own (Plakken in the stage dialog)
            continue;
        if (auto* tabs = qobject_cast<QTabWidget*>(w)) {
            for (int i = 0; i < tabs->count(); ++i)
                if (tabs->isTabVisible(i) && !tabs->tabText(i).isEmpty())
                    voegToe(tabs, {tabs, i});
            continue;
        }
        auto* knop = qobject_cast<QAbstractButton*>(w);
        auto* label = qobject_cast<QLabel*>(w);
        const bool drager = (knop && !knop->text().isEmpty()) ||
                            (label && label->buddy() && !label->text().isEmpty());
        if (drager && !qobject_cast<QTabBar*>(w->parentWidget()))
            voegToe(w, {w});
    }
    return g;
}

// Letters of the controls that have one.
QString Bezet(const std::vector<Letterdrager>& dragers) {
    QString uit;
    for (const Letterdrager& d : dragers)
        if (const QChar c = d.Huidig(); !c.isNull())
            uit += c;
    return uit;
}

// A free letter for a control none of whose own letters is free: from the hint first (a
// "..." button's "Bestand kiezen"), then any; a null character when all are taken.
QChar LosseLetter(const QString& hint, QString& bezet) {
    QString kandidaten;
    for (const qsizetype i : Kandidaten(hint))
        kandidaten += hint[i].toLower();
    kandidaten += QStringLiteral("abcdefghijklmnopqrstuvwxyz0123456789");
    for (const QChar c : kandidaten)
        if (!bezet.contains(c)) {
            bezet += c;
            return c;
        }
    return {};
}

// Gives the controls without a letter one that is not in bezet. As many as possible get a
// letter of their own text (a matching: a control may hand its letter over and take another of
// its text, so that a later control with fewer choices gets one too), each preferring the start
// of a word. Only then does a control take a letter its text lacks: a button keeps its text
// and takes it as its shortcut, a caption or tab shows it in brackets ("Ploeg (&2)").
void Geef(std::vector<Letterdrager>& dragers, QString& bezet) {
    struct Open {
        const Letterdrager* d;
        QString tekst;
        std::vector<qsizetype> plekken; // where its letters are, preferred first, one per letter
        int gekozen = -1;               // index into plekken
    };
    std::vector<Open> open;
    for (const Letterdrager& d : dragers) {
        if (!d.Huidig().isNull())
            continue;
        Open o{&d, d.Tekst(), {}};
        QString gezien;
        for (const qsizetype i : Kandidaten(o.tekst))
            if (const QChar c = o.tekst[i].toLower(); !gezien.contains(c)) {
                gezien += c;
                o.plekken.push_back(i);
            }
        open.push_back(std::move(o));
    }
    QMap<QChar, std::size_t> houder; // letter -> the control that has it now
    const auto letter = [&](std::size_t i, int k) {
        return open[i].tekst[open[i].plekken[static_cast<std::size_t>(k)]].toLower();
    };
    // An augmenting path: control i takes a free letter, or one whose holder can move on.
    std::function<bool(std::size_t, QString&)> probeer = [&](std::size_t i, QString& bezocht) {
        for (int k = 0; k < static_cast<int>(open[i].plekken.size()); ++k) {
            const QChar c = letter(i, k);
            if (bezet.contains(c) || bezocht.contains(c))
                continue;
            bezocht += c;
            const auto h = houder.find(c);
            if (h == houder.end() || probeer(h.value(), bezocht)) {
                houder[c] = i;
                open[i].gekozen = k;
                return true;
            }
        }
        return false;
    };
    for (std::size_t i = 0; i < open.size(); ++i) {
        QString bezocht;
        probeer(i, bezocht);
    }
    for (const Open& o : open) {
        if (o.gekozen < 0)
            continue;
        const qsizetype plek = o.plekken[static_cast<std::size_t>(o.gekozen)];
        bezet += o.tekst[plek].toLower();
        o.d->Zet(QString(o.tekst).insert(plek, QLatin1Char('&')));
    }
    for (const Open& o : open) {
        if (o.gekozen >= 0)
            continue;
        QAbstractButton* knop = o.d->Knop();
        const QChar c = LosseLetter(knop ? knop->toolTip() : QString(), bezet);
        if (c.isNull()) // every letter and digit taken: the checker reports it
            continue;
        if (knop)
            ZetSneltoets(knop, c);
        else
            o.d->Zet(o.tekst + QStringLiteral(" (&") + c.toUpper() + QLatin1Char(')'));
    }
}

void Tel(const std::vector<Letterdrager>& dragers, QMap<QChar, QStringList>& per,
         QStringList& zonder) {
    for (const Letterdrager& d : dragers) {
        const QChar c = d.Huidig();
        if (c.isNull())
            zonder << d.Naam();
        else
            per[c] << d.Naam();
    }
}

} // namespace

void GeefAltLetters(QWidget* venster) {
    Groepen g = Verzamel(venster);
    // The window's own controls are in view with every page: they avoid the letters of all
    // pages. A page only has to avoid the window's own letters.
    QString alle = Bezet(g.eigen);
    for (const auto& pagina : g.paginas)
        alle += Bezet(pagina);
    Geef(g.eigen, alle);
    const QString eigen = Bezet(g.eigen);
    for (auto& pagina : g.paginas) {
        QString bezet = eigen + Bezet(pagina);
        Geef(pagina, bezet);
    }
}

void ZetTekstMetLetter(QAbstractButton* knop, const QString& tekst) {
    QChar letter = Letter(knop->text());
    if (letter.isNull())
        letter = knop->property(LetterEigenschap).toChar();
    if (letter.isNull()) {
        knop->setText(tekst);
        return;
    }
    knop->setProperty(LetterEigenschap, letter);
    for (const qsizetype i : Kandidaten(tekst))
        if (tekst[i].toLower() == letter) {
            knop->setText(QString(tekst).insert(i, QLatin1Char('&')));
            return;
        }
    knop->setText(tekst);
    knop->setShortcut(QKeySequence(
        QKeyCombination(Qt::AltModifier, static_cast<Qt::Key>(letter.toUpper().unicode()))));
}

AltLetterFouten ControleerAltLetters(QWidget* venster) {
    AltLetterFouten f;
    const Groepen g = Verzamel(venster);
    QMap<QChar, QStringList> eigen;
    Tel(g.eigen, eigen, f.zonder);
    const auto dubbel = [&f](const QMap<QChar, QStringList>& per) {
        for (auto it = per.begin(); it != per.end(); ++it)
            if (it.value().size() > 1) {
                const QString regel = QString(it.key()) + QStringLiteral(": ") +
                                      it.value().join(QStringLiteral(", "));
                if (!f.dubbel.contains(regel))
                    f.dubbel << regel;
            }
    };
    if (g.paginas.isEmpty())
        dubbel(eigen);
    for (const auto& pagina : g.paginas) {
        QMap<QChar, QStringList> samen = eigen;
        Tel(pagina, samen, f.zonder);
        dubbel(samen);
    }
    return f;
}

} // namespace koersgok
