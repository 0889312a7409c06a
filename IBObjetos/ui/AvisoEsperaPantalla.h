// The waiting state on screen while a save or run waits for another workstation's lock: the
// hourglass and a strip with the text across the foot of the window in use. The wait holds the
// one user-interface thread inside the database call, so the strip is painted at once rather
// than on the next pass of the event loop, which comes only after the wait.
#pragma once

#include <QPointer>
#include <QString>

#include "IBObjetos/db/Reintentos.h"

class QLabel;

class AvisoEsperaPantalla : public fb::WaitNotice {
public:
    ~AvisoEsperaPantalla() override;
    void waiting(const QString& text) override;
    void done() override;

    // The strip while shown, for tests and screenshots; nullptr otherwise.
    QLabel* franja() const;

private:
    int esperas_ = 0;  // writes waiting, one inside another
    bool cursor_ = false;
    QPointer<QLabel> franja_;
};
