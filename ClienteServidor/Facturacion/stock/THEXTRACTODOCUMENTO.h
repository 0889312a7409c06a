// The document extract window: the purchase or sales lines of a supplier, a customer or an
// article over two periods, from which Enter takes a line's price and discount back; the stock
// movements of an article with its printed extract; and the purchase strip shown while a purchase
// line is typed. The mode comes from the caption its caller sets; the queries are ExtractoDocumento's.
#pragma once

#include <QDialog>
#include <functional>
#include <memory>
#include <vector>

#include "ClienteServidor/Facturacion/negocio/ventas/ExtractoDocumento.h"

class ConjuntosExtracto;
class FuenteDatos;
class IBQReportGet;
class QLabel;
class TIBBoton;
class TIBGridGet;
class TIBPaginaControlGet;
class TIBXComboGet;

class THEXTRACTODOCUMENTO : public QDialog {
    Q_OBJECT
    Q_PROPERTY(bool ModoAnticipo MEMBER ModoAnticipo)
public:
    explicit THEXTRACTODOCUMENTO(QWidget* parent = nullptr);
    ~THEXTRACTODOCUMENTO() override;

    // The open window, or null.
    static THEXTRACTODOCUMENTO* Instancia();

    bool ModoAnticipo = false;
    std::function<bool(IBQReportGet&)> EligeSalida;

    TIBPaginaControlGet* PExtracto = nullptr;
    QWidget *TDocumentoCompra = nullptr, *TDocumentoVenta = nullptr, *TabExtractoArticulo = nullptr,
            *TabExtractoCompras = nullptr;
    TIBGridGet *BCabCompra = nullptr, *BLinCompra = nullptr, *BCabVenta = nullptr, *BLinVenta = nullptr;
    TIBGridGet *BExtractoArticulo = nullptr, *BExtractoCompras = nullptr;
    TIBBoton* BImprimir = nullptr;
    QLabel *LArticulo = nullptr, *LDenominacion = nullptr, *LDenominacionCompras = nullptr;
    TIBXComboGet *CAlmacenes = nullptr, *CTipos = nullptr;

    // The mode of the caption loaded (what activation does).
    void FormActivate();
    ExtractoDocumento::Modo ModoActual() const { return modo_; }

    void CargaComprasProveedor();
    void CargaDocumentoCompra();
    void CargaComprasProveedorArticulo();
    void CargaVentasCliente();
    void CargaVentasArticulo();
    void CargaVentasClienteArticulo();
    void CargaExtractoArticulo();
    void MuestraExtractoCompras(const QString& Articulo, const QString& Denominacion);
    void BImprimirClick();
    // Enter on a line grid: the line's price and discount handed back, and the window closed with OK.
    void EligeLinea(TIBGridGet* Rejilla);
    // The rows the current page shows.
    int Filas() const;

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    void done(int r) override;

private:
    void CreaControles();
    void CargaCompras(const ExtractoDocumento::TFiltroExtracto& f, bool Recientes);
    void CargaVentas(const ExtractoDocumento::TFiltroExtracto& f, bool Recientes);
    void FormatosLineas();
    void CargaAlmacenes();
    QString ArticuloExtracto() const;

    std::unique_ptr<ConjuntosExtracto> conjuntos_;
    FuenteDatos *SCompras = nullptr, *SVentas = nullptr, *SExtracto = nullptr;
    std::vector<qint32> codigos_;
    ExtractoDocumento::Modo modo_ = ExtractoDocumento::Modo::Ninguno;
    bool activado_ = false, tira_ = false;
};
