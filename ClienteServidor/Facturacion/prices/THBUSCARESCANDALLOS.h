// "Buscar Escandallos": finds a customer's product by words, shows its bill of materials and
// chooses it as the source of a copy into the bill being edited. Modal; on OK the chosen product
// is in the data module's ProductoEscandallo, which any other ending leaves alone.
#pragma once

#include <QDialog>
#include <QString>

#include "ClienteServidor/Facturacion/datamodules/modulos/SentenciaSQL.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/db/Transaction.h"

class FuenteDatos;
class QAction;
class QLabel;
class QLineEdit;
class TIBBoton;
class TIBGridGet;
class TIBMenuCombo;
class TIBPaginaControlGet;

class THBUSCARESCANDALLOS : public QDialog {
    Q_OBJECT
public:
    explicit THBUSCARESCANDALLOS(QWidget* parent = nullptr);
    ~THBUSCARESCANDALLOS() override;

    // The visible, current products of a customer with a production format of that customer;
    // every word of the text (split at blanks) in at least one of the seven columns searched.
    static SentenciaSQL SentenciaProductos(const QString& texto);
    static SentenciaSQL SentenciaLineas(const QString& producto);

    fb::Transaction TrXProductos;
    fb::Transaction TrXEscandallos;
    TIBDataGet XProductos;
    TIBDataGet XEscandallos;

    // Components.
    QLabel* PCabecera = nullptr;
    TIBMenuCombo* MCBuscarEscandallos = nullptr;
    QAction* ABuscarEscandallos = nullptr;
    QLineEdit* EProducto = nullptr;
    TIBPaginaControlGet* PBuscarEscandallos = nullptr;
    QWidget* TabBuscarEscandallos = nullptr;
    QWidget* TabEscandallos = nullptr;
    TIBGridGet* BProducto = nullptr;
    TIBGridGet* BEscandallos = nullptr;
    TIBBoton* FBProcesar = nullptr;
    TIBBoton* BVerEscandallo = nullptr;
    TIBBoton* FBVolver = nullptr;

    // Handlers, callable without the window on screen.
    void BuscaProductos();       // leaving EProducto
    void MuestraEscandallo();    // the lines page with the lines of the product under the cursor
    void VuelveProductos();      // back to the products page
    void FBProcesarClick();      // "Traer Escandallo"
    bool FormKeyDown(int tecla);  // true when taken

protected:
    bool eventFilter(QObject* objeto, QEvent* e) override;

private:
    void CreaControles();
    QWidget* CreaPagina(const char* nombre, TIBGridGet*& rejilla, FuenteDatos* fuente);
    static void Reabre(TIBDataGet& d, const SentenciaSQL& s);

    FuenteDatos* SXProductos = nullptr;
    FuenteDatos* SXEscandallos = nullptr;
};

void RegistraTHBUSCARESCANDALLOS();
