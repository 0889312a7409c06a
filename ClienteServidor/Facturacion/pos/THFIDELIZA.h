// "Fidelización de Clientes": a loyalty card read by its bar code, registered or changed on its
// data page, its accumulated points (plus this ticket's when opened from the closing) and their
// history. "Aplicar" hands the card read back (Tarjeta(), and the data module's ClienteBusqueda);
// any other close hands back 0.
#pragma once

#include <QDialog>
#include <QString>

#include "ClienteServidor/Facturacion/negocio/mostrador/CierreTicket.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTableWidget;

class THFIDELIZA : public QDialog {
    Q_OBJECT
public:
    explicit THFIDELIZA(QWidget* parent = nullptr);

    // The points this ticket earns, set by the closing before showing; 0 from the menu.
    double PuntosTicket = 0;
    // The card chosen: its code after "Aplicar", else 0.
    qint32 Tarjeta() const { return result() == QDialog::Accepted ? tarjeta_ : 0; }

    void EBarrasExit();
    void BDatosClick();
    void FBProcesarClick();
    void BVolverClick();
    void BHistoricoClick();
    void IBBoton1Click();
    void BAplicarClick();

    QStackedWidget* PFideliza = nullptr;
    QWidget *TabFideliza = nullptr, *TabDatos = nullptr, *TabHistorico = nullptr;
    QLineEdit *EBarras = nullptr, *EDenominacion = nullptr, *EMovil = nullptr, *ETotalPuntos = nullptr;
    QLabel* LTotalPuntos = nullptr;
    QLineEdit *DDenominacion = nullptr, *DBarras = nullptr, *DDireccion = nullptr, *DPostal = nullptr,
              *DPoblacion = nullptr, *DProvincia = nullptr, *DTelefono = nullptr, *DMovil = nullptr, *DEMail = nullptr;
    QPushButton *BAplicar = nullptr, *BCancela = nullptr, *BDatos = nullptr;
    QPushButton *FBProcesar = nullptr, *BVolver = nullptr, *BHistorico = nullptr, *IBBoton1 = nullptr;
    QTableWidget* BHistoricoPuntos = nullptr;

    // The points as the field shows them ("###,###,###.##").
    static QString TextoPuntos(double Puntos);

protected:
    void done(int r) override;

private:
    void LimpiaDatos();
    qint32 tarjeta_ = 0;
    QString leida_;  // the bar code last read, so that leaving the field twice reads once
};

// The closing's loyalty step on the program's modules: THFIDELIZA shown with the ticket's points
// (through the registry), the values of a point from the settings and the redemption question.
// Empty when the till gives no points (Fideliza not "Si", or a textile shop).
CierreTicket::Fidelizacion FidelizacionDelPrograma(QWidget* Padre);
