// The three label pages of the inventory form: article price labels, customer address labels and
// clinic address labels. The inventory form adds the pages to its page control; the customer and
// clinic pages share one label printer and the clinic page's copies. The rows and rules are
// EtiquetasStock's.
#pragma once

#include <QObject>
#include <QPointer>
#include <functional>
#include <vector>

#include "ClienteServidor/Facturacion/negocio/stock/EtiquetasStock.h"
#include "ClienteServidor/Facturacion/stock/CamposListadosStock.h"

class QLabel;
class QWidget;
class TIBBoton;
class TIBDataGet;
class TIBEditGet;
class TIBReportEtiGet;
class TIBXComboGet;

class PaginasEtiquetas : public QObject {
    Q_OBJECT
public:
    explicit PaginasEtiquetas(QWidget* Formulario);
    ~PaginasEtiquetas() override;

    // The pages, without a parent until the form adds them.
    QWidget *TEtiquetasArticulos, *TEtiquetasClientes, *TabEtiquetasClinicas;

    TIBEditGet *TArticuloD, *TArticuloH, *TFamiliaD, *TFamiliaH, *TReferenciaD, *TReferenciaH, *TProveedorD,
        *TProveedorH, *TUbicacionD, *TUbicacionH, *TTalla, *TColor;
    TIBXComboGet *CNumeroEtiqueta, *CFormatoEtiquetaArticulo, *COrdenEtiquetaArticulo;
    TIBBoton *BProcesarEtiqueta, *BCerrarEtiqueta;

    TIBEditGet *TClienteD, *TClienteH, *TFechaAltaD, *TFechaAltaH, *EFiltro;
    TIBXComboGet *CFormato, *CCampoFiltro;
    TIBBoton *BProcesarClientes, *BCerrarClientes;

    TIBEditGet *PClinicaD, *PClinicaH;
    TIBXComboGet *PFormato, *PCopias;
    TIBBoton *BProcesarEtiquetasClinicas, *BCancelarEtiquetasClinicas;

    // The searches and date picker; the label output choice, false on a cancel. Tests put their own.
    CamposListadosStock::Ventanas Ventanas;
    std::function<bool(TIBReportEtiGet&)> EligeSalidaEtiquetas;

    EtiquetasStock::TFiltroArticulos FiltroArticulos() const;
    EtiquetasStock::TFiltroClientes FiltroClientes() const;

    void ImprimeEtiquetasArticulos();
    void ImprimeEtiquetasClientes();
    void ImprimeEtiquetasClinicas();
    void TColorExit();

private:
    QWidget* CreaArticulos();
    QWidget* CreaClientes();
    QWidget* CreaClinicas();
    // The design, the rows and the print; false without a design.
    // Abre reads the labels' rows into the dataset the labels print from.
    void Imprime(const QString& Genero, const QString& Formato, quint8 Tipo, const std::function<void(TIBDataGet&)>& Abre,
                 bool Articulos);
    void Cierra();
    void BuscaColor();
    void BuscaClinica();

    QWidget* formulario_;
    // The pages, freed here while no form has taken them.
    std::vector<QPointer<QWidget>> paginas_;
    QLabel *etiquetaTalla_ = nullptr, *etiquetaColor_ = nullptr;
};
