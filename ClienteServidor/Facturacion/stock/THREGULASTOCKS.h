// "Regularizaciones y Producción de Stocks": stock counts typed in a quick-edit grid (the count,
// the stock held before it and the adjustment the database applies), the spare-part notes of the
// period on a second page, the data collector's count import, and the process-menu entries of the
// bulk runs over counts. Reads and saves go through RegulacionesStock and ImportacionColector.
#pragma once

#include <QDialog>
#include <QString>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "ClienteServidor/Facturacion/datamodules/modulos/PeticionBusqueda.h"
#include "ClienteServidor/Facturacion/negocio/stock/RegulacionesStock.h"

class IBQReportGet;
class QLineEdit;
class QStackedWidget;
class QTableWidget;
class QToolButton;
class RejillaMovimientos;
class TIBMenuCombo;
class TIBNavegador;

class THREGULASTOCKS : public QDialog {
    Q_OBJECT
public:
    explicit THREGULASTOCKS(QWidget* parent = nullptr);

    TIBNavegador* NRegulaStocks;
    QToolButton* SBImportaMetrologic;
    TIBMenuCombo* MCRegulaStocks;
    QStackedWidget* PRegulaStocks;
    QWidget* TabRegulaStocks;
    QWidget* TabRepuestos;
    RejillaMovimientos* BRegulaStocks;
    QTableWidget* BRepuestos;
    QLineEdit* EExplicacion;
    QLineEdit* EDenominacion;

    QString RegulacionBusqueda, RepuestoBusqueda;
    qint64 PosicionLinea = 0;
    // What tests replace: the generic search, the output choice, the count file chosen, the
    // viewer of the rejected codes and the spare-part window.
    BuscadorGeneral Buscador;
    std::function<bool(IBQReportGet&)> EligeSalida;
    std::function<QString()> EligeFichero;
    std::function<void(const QString& Fichero)> MuestraRechazos;
    std::function<int(bool Nuevo, double Documento)> AbreRepuesto;
    // The counts search: the chosen row's columns joined by "|", empty when cancelled.
    std::function<QString()> EligeRegulacion;

    Q_INVOKABLE void OcultaColumnaAlmacen();
    void CargaRegulaciones();
    void CargaRegulacion();
    void CargaRepuestos();
    void NuevaLinea();
    void EditaLinea();
    void BorraLinea();
    void BuscaRegulacion();
    void ImprimeRegulacion();
    void CopiaLineas();
    void PegaLineas();
    // The data collector's count ("Importa Fichero Metrologic").
    void SBImportaMetrologicClick();

    bool ValidaCampo(int Fila, const QString& Campo, QString& Texto);
    void CogeColumna(int Fila, const QString& Campo);
    bool GrabaFila(int Fila, bool Nueva);
    void BorraFilas(const QList<int>& Filas);

    bool EnRepuestos() const;
    const std::vector<TLineaRegulacion>& Lineas() const { return lineas_; }
    const std::vector<TRepuesto>& Repuestos() const { return repuestos_; }

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* Objeto, QEvent* e) override;
    void reject() override;

private:
    void Carga(bool Solo);
    void Muestra();
    void MuestraPanel(int Fila);
    TLineaRegulacion LineaDeFila(int Fila) const;
    bool ValidaArticulo(int Fila, QString& Texto);
    void Menu(const QString& Entrada);

    std::vector<TLineaRegulacion> lineas_;
    std::vector<TRepuesto> repuestos_;
    bool mostrada_ = false;
};
