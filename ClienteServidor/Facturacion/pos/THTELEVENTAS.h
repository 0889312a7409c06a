// "TeleVentas": the touch editor of a telesales card (a row of Chicos), every field typed on the
// on-screen keyboard of its own page; and the read-only dishes summary of a table. The opener
// picks a preset, shows it modally and, on "Si" (accepted), reads the card saved.
#pragma once

#include <QDialog>
#include <QString>
#include <vector>

#include "ClienteServidor/Facturacion/negocio/mostrador/Televenta.h"
#include "ClienteServidor/Facturacion/pos/ContratosTeleventa.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QStackedWidget;

class THTELEVENTAS : public QDialog, public TContratoTeleVentas {
    Q_OBJECT
    Q_PROPERTY(int Mesa MEMBER Mesa)
    Q_PROPERTY(QString NombreMesa MEMBER NombreMesa)
public:
    explicit THTELEVENTAS(QWidget* parent = nullptr);

    // 0 new card, 1 existing card, 2 the card of a customer reference.
    quint8 Modo = 0;
    QString NombreMesa;
    int Mesa = 0;

    // ---- presets
    void NuevaFicha(const QString& Telefono) override;
    void ModificaFicha(qint32 CodigoChico, bool Bloqueada) override;
    // The card the opener has just found.
    void ModificaFichaEncontrada(const TFichaCliente& Ficha);
    // The card of the customer reference; false when it has none.
    bool ModificaFichaTeleVenta(qint32 CodigoReferencia);
    Q_INVOKABLE void ResumenPlatos();

    qint32 CodigoFicha() const override { return codigo_; }
    QString TarjetaFicha() const override { return tarjeta_; }

    // ---- handlers
    void BSiNoSiClick();
    void BSiNoNoClick();
    void BotonCampoClick(QLineEdit* Campo, const QString& Etiqueta);
    void TeclaClick(const QString& Tecla);
    void IntroClick();

    // A text placed on the summary picture.
    struct TTextoResumen {
        int X = 0, Y = 0;
        QString Texto;
    };
    static std::vector<TTextoResumen> ComponeResumen(const QString& NombreMesa,
                                                     const std::vector<std::vector<Televenta::TPlatoResumen>>& Ordenes);
    // An amount with the picture "###,##0.00".
    static QString Mascara(double Valor);

    QStackedWidget* PTeleVenta = nullptr;
    QWidget *TabGenerales = nullptr, *TabTeclado = nullptr, *TabResumenTickets = nullptr;
    QLineEdit *ECodigo = nullptr, *EDenominacion = nullptr, *EDireccion = nullptr, *EPostal = nullptr,
              *EPoblacion = nullptr, *EProvincia = nullptr, *ETelefono = nullptr, *EMovil = nullptr, *EEMail = nullptr,
              *ETarjeta = nullptr;
    QPushButton *SpeedButton32 = nullptr, *SpeedButton1 = nullptr, *SpeedButton2 = nullptr, *SpeedButton8 = nullptr,
                *SpeedButton3 = nullptr, *SpeedButton4 = nullptr, *SpeedButton6 = nullptr, *SpeedButton7 = nullptr,
                *SpeedButton9 = nullptr;
    QPushButton *BSiNoSi = nullptr, *BSiNoNo = nullptr;
    QLabel* LEtiqueta = nullptr;
    QLineEdit* EAlfaNumerico = nullptr;
    QPushButton *SPEspacio = nullptr, *BBorra = nullptr, *BIntro = nullptr;
    QScrollArea* SResumen = nullptr;
    QLabel* IResumen = nullptr;
    QPushButton *JvXPButton6 = nullptr, *SPArriba = nullptr;

private:
    TFichaCliente Ficha() const;
    void Carga(const TFichaCliente& f);
    QLineEdit* editado_ = nullptr;  // the field the keyboard writes back to
    qint32 codigo_ = 0;
    QString tarjeta_;
    qint32 referencia_ = 0;
};
