#pragma once
// Tfrm_importdeelnemers: reads participants from a spreadsheet (CSV or Excel) into the pool,
// with a report line per row. OK makes a backup and writes the participants and who paid;
// Annuleren (also Escape and the window's close button) leaves the pool as it was.

#include "invoer/importdialoog.h"
#include "participants/deelnemerimport.h"
#include "pool/betaald.h"
#include "pool/poule.h"

#include <memory>

namespace koersgok {

class Tfrm_importdeelnemers : public ImportDialoog {
    Q_OBJECT
public:
    explicit Tfrm_importdeelnemers(Poule& pool, QWidget* parent = nullptr);
    ~Tfrm_importdeelnemers() override;

protected:
    void Open() override;
    MogelijkeFout Analyseer(const std::filesystem::path& bestand) override;
    std::vector<std::string> Verslag(bool alleenProblemen) const override;
    bool Bewaar() override;
    void Herstel() override;

private:
    // Puts back the participants as they were when the dialog opened.
    void ZetTerug();

    struct Momentopname;

    Poule& m_pool;
    std::unique_ptr<Momentopname> m_momentopname;
    Betalingen m_betaald;
    // Koersgok.Bet could not be read: nothing is imported, so that saving cannot replace the
    // ticks it holds.
    MogelijkeFout m_betaaldFout;
    std::unique_ptr<DeelnemerImport> m_uitkomst;
};

} // namespace koersgok
