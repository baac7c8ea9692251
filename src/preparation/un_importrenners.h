#pragma once
// Tfrm_importrenners: reads teams and riders from a text file into the tables, with a report
// line per line read. OK writes both files; Annuleren (also Escape and the window's close
// button) puts back the riders and teams as they were when the dialog opened.

#include "invoer/importdialoog.h"
#include "pool/poule.h"
#include "preparation/import_regels.h"

#include <memory>

class QLineEdit;

namespace koersgok {

class Tfrm_importrenners : public ImportDialoog {
    Q_OBJECT
public:
    explicit Tfrm_importrenners(Poule& pool, QWidget* parent = nullptr);
    ~Tfrm_importrenners() override;

protected:
    void Open() override;
    MogelijkeFout Analyseer(const std::filesystem::path& bestand) override;
    std::vector<std::string> Verslag(bool alleenProblemen) const override;
    bool Bewaar() override;
    void Herstel() override;

private:
    struct Momentopname;

    Poule& m_pool;
    std::unique_ptr<Momentopname> m_momentopname;
    QLineEdit* m_scheiding;
    std::unique_ptr<ImportUitkomst> m_uitkomst;
};

} // namespace koersgok
