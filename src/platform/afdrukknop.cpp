/*
 * The button holds a report builder. A left click builds the report and previews it, and a right
 * press on the enabled button builds it and exports it as CSV instead.
 */
#include "platform/afdrukknop.h"

#include <QMouseEvent>

#include "platform/afdrukvoorbeeld.h"

namespace koersgok {

AfdrukKnop::AfdrukKnop(const QString& hint, std::function<std::optional<rapport::Rapport>()> bouw,
                       QWidget* ouder)
    : QPushButton(QStringLiteral("Afdrukken"), ouder), m_bouw(std::move(bouw)) {
    setObjectName(QStringLiteral("btn_print"));
    setToolTip(hint);
    // Not auto-default, so gaining focus does not make Enter trigger printing.
    setAutoDefault(false);
    connect(this, &QPushButton::clicked, this, &AfdrukKnop::Afdrukken);
}

void AfdrukKnop::Afdrukken() {
    if (auto r = m_bouw())
        ToonAfdrukvoorbeeld(window(), *r);
}

void AfdrukKnop::Exporteren() {
    // The button stays disabled until the file is written, so that one export cannot start
    // another.
    setEnabled(false);
    if (auto r = m_bouw())
        ExporteerCsv(window(), *r);
    setEnabled(true);
}

void AfdrukKnop::mousePressEvent(QMouseEvent* e) {
    // The right press is accepted and returned before QPushButton sees it, so clicked never fires
    // for it.
    if (e->button() == Qt::RightButton && isEnabled()) {
        e->accept();
        Exporteren();
        return;
    }
    QPushButton::mousePressEvent(e);
}

} // namespace koersgok
