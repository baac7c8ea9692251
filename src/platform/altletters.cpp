#include "platform/altletters.h"

#include <QAbstractButton>
#include <QLabel>
#include <QMap>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QWidget>
#include <vector>

namespace koersgok {

namespace {

// A control that takes an Alt letter: its text, and how to set it.
struct Letterdrager {
    QWidget* w;
    QString Tekst() const {
        if (auto* b = qobject_cast<QAbstractButton*>(w))
            return b->text();
        return static_cast<QLabel*>(w)->text();
    }
    void Zet(const QString& t) const {
        if (auto* b = qobject_cast<QAbstractButton*>(w))
            b->setText(t);
        else
            static_cast<QLabel*>(w)->setText(t);
    }
};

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

// The page of a tab control the widget lies on (nullptr: the window's own part), and
// whether it is hidden for good (a page no tab control shows).
QWidget* PaginaVan(QWidget* w, QWidget* venster, bool& verborgen) {
    verborgen = false;
    QWidget* pagina = nullptr;
    for (QWidget* a = w; a && a != venster; a = a->parentWidget()) {
        auto* stapel = qobject_cast<QStackedWidget*>(a->parentWidget());
        if (stapel && qobject_cast<QTabWidget*>(stapel->parentWidget())) {
            pagina = a;
            continue;
        }
        if (a->isHidden())
            verborgen = true;
    }
    return pagina;
}

struct Groepen {
    std::vector<Letterdrager> eigen;                   // the window's own controls
    QMap<QWidget*, std::vector<Letterdrager>> paginas; // per tab page
    QStringList tabs;                                  // the tab titles
};

Groepen Verzamel(QWidget* venster) {
    Groepen g;
    for (QWidget* w : venster->findChildren<QWidget*>()) {
        auto* label = qobject_cast<QLabel*>(w);
        const bool drager = (qobject_cast<QAbstractButton*>(w) &&
                             !qobject_cast<QAbstractButton*>(w)->text().isEmpty()) ||
                            (label && label->buddy() && !label->text().isEmpty());
        if (auto* tabs = qobject_cast<QTabWidget*>(w))
            for (int i = 0; i < tabs->count(); ++i)
                g.tabs << tabs->tabText(i);
        if (!drager || qobject_cast<QTabBar*>(w->parentWidget()))
            continue;
        bool verborgen = false;
        QWidget* pagina = PaginaVan(w, venster, verborgen);
        if (verborgen)
            continue;
        if (pagina)
            g.paginas[pagina].push_back({w});
        else
            g.eigen.push_back({w});
    }
    return g;
}

// Letters of the controls that have one.
QString Bezet(const std::vector<Letterdrager>& dragers) {
    QString uit;
    for (const Letterdrager& d : dragers)
        if (const QChar c = Letter(d.Tekst()); !c.isNull())
            uit += c;
    return uit;
}

void Geef(std::vector<Letterdrager>& dragers, QString& bezet) {
    for (const Letterdrager& d : dragers) {
        const QString tekst = d.Tekst();
        if (!Letter(tekst).isNull())
            continue;
        bool gegeven = false;
        for (qsizetype i = 0; i < tekst.size() && !gegeven; ++i) {
            const QChar c = tekst[i].toLower();
            if (!c.isLetterOrNumber() || c.unicode() > 0x7F || bezet.contains(c))
                continue;
            QString nieuw = tekst;
            nieuw.insert(i, QLatin1Char('&'));
            d.Zet(nieuw);
            bezet += c;
            gegeven = true;
        }
        // Every letter of the text taken: a free one in brackets after it ("Ploeg (&2)").
        for (const QChar c : QStringLiteral("abcdefghijklmnopqrstuvwxyz0123456789")) {
            if (gegeven || bezet.contains(c))
                continue;
            d.Zet(tekst + QStringLiteral(" (&") + c.toUpper() + QLatin1Char(')'));
            bezet += c;
            gegeven = true;
        }
    }
}

void Tel(const std::vector<Letterdrager>& dragers, QMap<QChar, QStringList>& per,
         QStringList& zonder) {
    for (const Letterdrager& d : dragers) {
        const QString tekst = d.Tekst();
        const QChar c = Letter(tekst);
        if (c.isNull())
            zonder << tekst;
        else
            per[c] << QString(tekst).remove(QLatin1Char('&'));
    }
}

} // namespace

void GeefAltLetters(QWidget* venster) {
    Groepen g = Verzamel(venster);
    QString eigen;
    for (const QString& t : g.tabs)
        if (const QChar c = Letter(t); !c.isNull())
            eigen += c;
    eigen += Bezet(g.eigen);
    for (auto& pagina : g.paginas)
        eigen += Bezet(pagina); // letters set by hand on a page stay that page's
    Geef(g.eigen, eigen);
    for (auto& pagina : g.paginas) {
        QString bezet = eigen + Bezet(pagina);
        Geef(pagina, bezet);
    }
}

AltLetterFouten ControleerAltLetters(QWidget* venster) {
    AltLetterFouten f;
    const Groepen g = Verzamel(venster);
    QMap<QChar, QStringList> eigen;
    for (const QString& t : g.tabs)
        if (const QChar c = Letter(t); !c.isNull())
            eigen[c] << QString(t).remove(QLatin1Char('&'));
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
