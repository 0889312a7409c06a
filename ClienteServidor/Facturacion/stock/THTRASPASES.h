// "Mantenimiento Traspases": the transfers of goods between warehouses, one line per article moved,
// typed in a quick-edit grid. Each cell is checked as it is left, each line saved as the user
// leaves it (the database's triggers move the warehouse counters); a product line can be expanded
// into its components, the current transfer listed, and every warehouse moved into warehouse 1.
// Reads and saves go through TraspasesStock.
#pragma once

#include <QDialog>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "ClienteServidor/Facturacion/datamodules/modulos/PeticionBusqueda.h"
#include "ClienteServidor/Facturacion/negocio/stock/TraspasesStock.h"

class IBQReportGet;
class QLineEdit;
class RejillaMovimientos;
class TIBMenuCombo;
class TIBNavegador;

class THTRASPASES : public QDialog {
    Q_OBJECT
public:
    explicit THTRASPASES(QWidget* parent = nullptr);

    TIBNavegador* NTraspases;
    TIBMenuCombo* MCTraspases;
    RejillaMovimientos* BTraspases;
    QLineEdit* ENombreOrigen;
    QLineEdit* ENombreDestino;

    // The transfer to position at: the page starts there (the last page when empty).
    QString TraspaseBusqueda;
    // The generic search and the output choice, which tests replace.
    BuscadorGeneral Buscador;
    std::function<bool(IBQReportGet&)> EligeSalida;

    Q_INVOKABLE void CargaTraspases();
    void CargaTraspase();
    void BuscaTraspase();
    void Imprime();
    void MueveAlmacenesAl1();

    // Cell checks and the saving of a row, as the grid calls them.
    bool ValidaCampo(int Fila, const QString& Campo, QString& Texto);
    bool GrabaFila(int Fila, bool Nueva);
    void BorraFilas(const QList<int>& Filas);

    const std::vector<TLineaTraspase>& Lineas() const { return lineas_; }
    bool EsProducto = false;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void reject() override;

private:
    void Muestra();
    void MuestraNombres(int Fila);
    TLineaTraspase LineaDeFila(int Fila) const;
    bool ValidaArticulo(int Fila, QString& Texto);
    bool ValidaOperario(int Fila, QString& Texto);
    bool ValidaAlmacen(int Fila, const QString& Campo, QString& Texto);
    bool ValidaColor(int Fila, QString& Texto);
    std::optional<ResultadoBusqueda> Busca(quint8 Tipo, const QString& Inicio = QString());

    std::vector<TLineaTraspase> lineas_;
};
