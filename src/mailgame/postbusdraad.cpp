/*
 * Runs the blocking POP3 and SMTP clients on a QThread of their own. A QObject moved to that
 * thread receives each piece of work as a queued call, so the work runs there in the order it was
 * given. Both clients report to one Stil object whose handlers do nothing.
 */
#include "mailgame/postbusdraad.h"

namespace koersgok {

// Declaring BijVerbinden(int) hides the SMTP overloads of that name; the using declaration brings
// them back.
struct PostbusDraad::Stil : Pop3Gebeurtenissen, StilleSmtpGebeurtenissen {
    void BijVerbinden(int) override {}
    void BijOpgehaald(int, const std::string&) override {}
    using StilleSmtpGebeurtenissen::BijVerbinden;
};

PostbusDraad::PostbusDraad()
    : m_stil(std::make_unique<Stil>()),
      m_pop(std::make_unique<Pop3Client>(static_cast<Pop3Gebeurtenissen&>(*m_stil))),
      m_smtp(std::make_unique<SmtpClient>(static_cast<SmtpGebeurtenissen&>(*m_stil))),
      m_context(new QObject) {
    m_pop->ZetAfbreken(&m_afbreken);
    m_context->moveToThread(&m_draad);
    m_draad.setObjectName(QStringLiteral("postbus"));
    m_draad.start();
}

PostbusDraad::~PostbusDraad() {
    // The flag is set before the disconnect is queued, so a transfer under way stops and the
    // disconnect runs soon after.
    m_afbreken = true;
    Voer([](Pop3Client& pop, SmtpClient& smtp) {
        pop.Verbreek();
        if (smtp.Verbonden())
            smtp.Verbreek();
    });
    m_draad.quit();
    m_draad.wait();
    delete m_context;
}

void PostbusDraad::Voer(Werk werk) {
    QMetaObject::invokeMethod(
        m_context, [this, werk = std::move(werk)] { werk(*m_pop, *m_smtp); }, Qt::QueuedConnection);
}

void PostbusDraad::VoerEnWacht(Werk werk) {
    // werk is taken by reference because the call returns only after it ran. As with any
    // BlockingQueuedConnection, it must not be called from m_draad itself.
    QMetaObject::invokeMethod(
        m_context, [this, &werk] { werk(*m_pop, *m_smtp); }, Qt::BlockingQueuedConnection);
}

} // namespace koersgok
