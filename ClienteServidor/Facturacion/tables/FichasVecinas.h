// The plain cards of accounting, production, quality and the children's club that the tables hub
// opens: code and name on top, the table's own fields beside them, and the family save. Whole
// number keys take the next free number; text keys are checked for form and duplicates.
#pragma once

#include <QDialog>
#include <functional>
#include <memory>

#include "ClienteServidor/Facturacion/tables/FichaEnteraSencilla.h"

class FuenteDatos;
class QLabel;
class QPushButton;
class QToolButton;
class TIBGridGet;

// ---- Whole-number keys: the plain ones are FichaEnteraSencilla's.

// Children and the customer cards of telesales: the name is "Nombre", and the card's picture is
// shown beside the data. A new card can take the address, telephones, school, parents and notes
// of the last card; a picture chosen from a file is stored with the save, which closes the card
// with OK only once it is saved.
class THCHICOS : public FichaCodigoEntero {
    Q_OBJECT
public:
    explicit THCHICOS(QWidget* parent = nullptr);
    static const QString TipoFoto;

    QLabel* IFotografia = nullptr;
    QToolButton* SBTraerUltimos = nullptr;
    QPushButton* BUltimaFoto = nullptr;
    // The current child's picture from the stored pictures; none: the frame stays empty.
    Q_INVOKABLE void CargaFotografia();
    // "Traer Últimos Datos": only while adding a card.
    Q_INVOKABLE void SBTraerUltimosClick();
    // "Última Foto F12": the picture file chosen is shown; the save stores it.
    Q_INVOKABLE void BUltimaFotoClick();
    // The picture-file dialog; tests put their own.
    std::function<QString(QWidget* padre)> EligeImagen;
    QString FicheroFoto;

    bool Valida() override;
    PasosGrabacion Pasos() override;

protected:
    void Grabado(const QString& codigo) override;
    bool TeclaFicha(QObject* destino, QKeyEvent& tecla) override;
};

// ---- Text keys

class FichaCodigoTexto : public FichaFamilia {
    Q_OBJECT
public:
    struct Tabla {
        QString nombre;    // "MaestroCuentas"
        QString clave;     // "CodigoMaestro"
        int longitud = 0;  // the code's exact length; 0: any
        QString prefijo;   // the code starts with it; empty: any
        QString yaExiste, sinNombre, sinCodigo;
        // The typed code as it is kept (padding); empty: as typed, trimmed.
        std::function<QString(const QString&)> normaliza;
    };
    FichaCodigoTexto(TIBDataGet& conjunto, const QString& objeto, Tabla tabla, QWidget* parent = nullptr);

    QString CodigoGrabacion() override;
    bool Valida() override;
    PasosGrabacion Pasos() override;

protected:
    void SalidaCodigo() override;
    // The saved code, read as a whole number, is left in EnteroBusqueda.
    void Grabado(const QString& codigo) override;
    const Tabla tabla_;
};

class THMAESTROCUENTAS : public FichaCodigoTexto {
    Q_OBJECT
public:
    explicit THMAESTROCUENTAS(QWidget* parent = nullptr);
};

class THNUEVOPLAN : public FichaCodigoTexto {
    Q_OBJECT
public:
    explicit THNUEVOPLAN(QWidget* parent = nullptr);
};

// Remunerations: accounts of ledger 465, nine characters, through the view VRemuneraciones.
class THREMUNERACIONES : public FichaCodigoTexto {
    Q_OBJECT
public:
    explicit THREMUNERACIONES(QWidget* parent = nullptr);
    PasosGrabacion Pasos() override;

protected:
    void Grabado(const QString& codigo) override;
};

// Production formats: a format code of a customer; the row's key is its Primario.
class THFORMATOPRO : public FichaFamilia {
    Q_OBJECT
public:
    explicit THFORMATOPRO(QWidget* parent = nullptr);
    TIBGet* ECodigoFormato = nullptr;
    TIBGet* ECliente = nullptr;

    QString CodigoGrabacion() override;
    bool Valida() override;
    PasosGrabacion Pasos() override;

protected:
    void Grabado(const QString& codigo) override;
};

// The pending remunerations, listed modally.
class TLREMUNERACIONES : public QDialog {
    Q_OBJECT
public:
    explicit TLREMUNERACIONES(QWidget* parent = nullptr);
    ~TLREMUNERACIONES() override;

    TIBGridGet* BRemuneraciones = nullptr;
    TIBDataGet& Conjunto() const { return *conjunto_; }
    // The list read again; a database error is shown and the list stays empty.
    void Carga();

private:
    // On a read transaction of its own, rolled back when the list goes.
    std::unique_ptr<TIBDataGet> conjunto_;
    FuenteDatos* fuente_ = nullptr;
};
