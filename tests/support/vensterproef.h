#pragma once
// The frame of a window test that works on a pool: a new pool in a temporary folder and
// scripted dialogs for every test function. A test class derives from it, calls Begin() in
// init() and Eind() in cleanup() once its own windows are gone: a question nobody answered or
// an answer nobody asked for then fails the test.

#include <QObject>
#include <QTest>
#include <memory>

#include "support/scripted_dialogen.h"
#include "support/tijdelijkemap.h"
#include "support/voorbeeldpoule.h"

namespace koersgok::test {

class VensterProef : public QObject {
protected:
    void Begin() {
        m_map = std::make_unique<TijdelijkeMap>();
        m_poule = NieuwePoule(m_map->pad());
        m_dialogen = std::make_unique<ScriptedDialogen>();
    }
    void Eind() {
        const bool onverwacht = m_dialogen->onverwacht();
        const bool ongebruikt = m_dialogen->ongebruikt();
        m_dialogen.reset();
        m_poule.reset();
        m_map.reset();
        QVERIFY2(!onverwacht, "een vraag zonder klaargezet antwoord");
        QVERIFY2(!ongebruikt, "een klaargezet antwoord is niet gevraagd");
    }
    Poule& p() { return *m_poule; }

    std::unique_ptr<TijdelijkeMap> m_map;
    std::unique_ptr<Poule> m_poule;
    std::unique_ptr<ScriptedDialogen> m_dialogen;
};

} // namespace koersgok::test
