#pragma once
// The splash window shown while the program starts: a picture, the program name and a
// progress bar that advances as the windows are created.

#include <QWidget>

class QLabel;
class QProgressBar;

namespace koersgok {

class Tfrm_splash : public QWidget {
    Q_OBJECT
public:
    explicit Tfrm_splash(QWidget* parent = nullptr);

    // Shows the window centred on the screen and paints it at once.
    void Toon();
    // Advances the progress bar by the given percentage (at most to 100) and repaints it.
    void Stap(int procent);
    int Voortgang() const;

private:
    QLabel* m_fiets;
    QLabel* m_titel;
    QProgressBar* m_voortgang;
};

} // namespace koersgok
