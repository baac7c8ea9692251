#pragma once
// Tfrm_importrenners: reads teams and riders from a text file into the tables, with a report
// line per line read. OK writes both files; Annuleren (also Escape and the window's close
// button) puts back the riders and teams as they were when the dialog opened.

#include "pool/poule.h"

#include <QDialog>
#include <memory>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

namespace koersgok {

class Tfrm_importrenners : public QDialog {
    Q_OBJECT
public:
    explicit Tfrm_importrenners(Poule& pool, QWidget* parent = nullptr);
    ~Tfrm_importrenners() override;

    void accept() override;
    void reject() override;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void FormActivate();
    void btn_analyserenClick();
    void ldb_bestandClick();

    struct Momentopname;

    Poule& m_pool;
    std::unique_ptr<Momentopname> m_momentopname;
    QLineEdit* m_scheiding;
    QLineEdit* m_bestand;
    QToolButton* m_kies;
    QPushButton* m_analyseren;
    QPlainTextEdit* m_resultaat;
};

} // namespace koersgok
