// "Mantenimiento Salidas Entradas a Terceros": the documents with which goods leave for a third
// party (a supplier), in a header grid, and their lines (article, customer, units sent and
// returned) in a lines grid below; the returns of a line or of the whole document, the search of
// a document and its print. A plain window of one instance. The rules are SalidasTerceros'; the
// form wires the grids and buttons to them.
#pragma once

#include <QString>
#include <QWidget>
#include <functional>

#include "ClienteServidor/Facturacion/datamodules/modulos/PeticionBusqueda.h"

class FuenteDatos;
class ImpresionTerceros;
class QToolButton;
class SalidasTerceros;
class TIBDataGet;
class TIBGridGet;
class TIBNavegador;
class TIBPaginaControlGet;

class THTERCEROS : public QWidget {
    Q_OBJECT
public:
    explicit THTERCEROS(QWidget* parent = nullptr);
    ~THTERCEROS() override;
    static THTERCEROS* Instancia();

    // Hooks that tests replace: the generic search (the chosen row, nothing on a cancel) and the
    // document's print (the output chosen and printed; false: nothing printed).
    BuscadorGeneral Busca;
    std::function<bool(ImpresionTerceros&)> ImprimeDiseno;

    TIBDataGet& Cabeceras() const;
    TIBDataGet& Lineas() const;
    SalidasTerceros& Reglas() const { return *reglas_; }

    TIBNavegador* NDocumentos = nullptr;
    QToolButton* SBEntrarLinea = nullptr;
    QToolButton* SBEntrarSalida = nullptr;
    TIBPaginaControlGet* PTerceros = nullptr;
    TIBGridGet* BCabTerceros = nullptr;
    TIBGridGet* BLinTerceros = nullptr;

    // Handlers, callable without the window on screen. Each field check answers whether the
    // field is accepted; a refusal has told the user.
    void CargaTerceros();
    // The documents from that Salida on (empty: the latest), with their lines.
    void CargaDesde(const QString& desde);
    bool ValidaProveedor(int Codigo);
    bool ValidaSalida(const QString& Valor);
    bool ValidaEntrada(const QString& Valor);
    bool ValidaFecha(const QString& Valor);
    void BCabTercerosAntesValidarRegistro();
    bool ValidaArticulo(const QString& Valor);
    bool ValidaCliente(int Codigo);
    void BLinTercerosAntesValidarRegistro();
    void SBEntrarLineaClick();
    void SBEntrarSalidaClick();
    void BLinTercerosAlCopiarLineas();
    void BLinTercerosAlCortarLineas();
    void NDocumentosAlBuscar();
    void ImprimeTercero();
    // Escape as the focused grid takes it; true when taken.
    bool Escape(QWidget* foco);

protected:
    bool eventFilter(QObject* objeto, QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void CreaControles();
    void CreaRejillas(QWidget* pagina);
    TIBGridGet* RejillaActiva() const;
    bool EnConsulta(const TIBDataGet& d) const;
    void ColumnaDenominacion(bool editable);
    // The typed header or line written by the service and its list read again on it; a failure
    // throws with the row left typed.
    void GrabaCabecera();
    void GrabaLinea();

    SalidasTerceros* reglas_ = nullptr;
    FuenteDatos* SCabTerceros = nullptr;
    FuenteDatos* SLinTerceros = nullptr;
    QString salidaEdicion_, entradaEdicion_;  // the header's numbers when its edit began
    bool cabeceraFallida_ = false, lineaFallida_ = false;
    double documentoImpreso_ = 0;
};

void RegistraTHTERCEROS();
