#pragma once
// Dialogs keep the size the user gave them: an application-wide event filter that stores a
// resizable dialog's size when it closes (per dialog, by its object name, in the user's
// settings) and gives it back when the dialog opens again, never smaller than what its
// content needs. The program installs it for its whole run; a test installs its own.

#include <QObject>
#include <QString>

namespace koersgok {

class VenstermaatGeheugen : public QObject {
public:
    // Installs itself on the application until it is destroyed.
    VenstermaatGeheugen();
    ~VenstermaatGeheugen() override;

protected:
    bool eventFilter(QObject* object, QEvent* event) override;
};

} // namespace koersgok
