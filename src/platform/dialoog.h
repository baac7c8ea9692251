#pragma once
// A dialog that fills its controls each time it opens, made once for every such dialog:
// FormActivate runs after Qt has shown and placed the dialog, and not when the desktop only
// shows it again after it was minimised.

#include <QDialog>
#include <QShowEvent>

#include "platform/altletters.h"

namespace koersgok {

class Dialoog : public QDialog {
public:
    using QDialog::QDialog;

protected:
    // Fills the controls for this opening.
    virtual void FormActivate() = 0;

    void showEvent(QShowEvent* e) override {
        QDialog::showEvent(e);
        if (!e->spontaneous()) {
            FormActivate();
            GeefAltLetters(this); // after the texts of this opening are in
        }
    }
};

} // namespace koersgok
