#pragma once
// Tfrm_ploegen: keeps the teams (name, country, team manager) with the record navigator and
// an overview list. Writes Koersgok.Plg however it closes.

#include "invoer/navigatordialoog.h"
#include "pool/poule.h"

class QLineEdit;
class QListWidget;

namespace koersgok {

class Tfrm_ploegen : public NavigatorDialoog {
    Q_OBJECT
public:
    explicit Tfrm_ploegen(Poule& pool, QWidget* parent = nullptr);

private:
    // The navigator's hooks.
    std::optional<std::string> Weigering(int slot) override;
    void WisRecord(int slot) override;
    std::optional<std::string> OntbrekendeSleutel(int slot) override;
    void BewaarWachtend() override;
    void ToonRecord() override;
    MogelijkeFout SchrijfTabel() override;
    void Toon();
    TPloeg& Huidige();

    Poule& m_pool;
    QLineEdit* m_naam;
    QLineEdit* m_land;
    QLineEdit* m_ploegleider;
    QListWidget* m_overzicht;
};

} // namespace koersgok
