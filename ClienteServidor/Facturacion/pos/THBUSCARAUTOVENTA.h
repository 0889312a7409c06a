// "Buscar Auto Venta": the van-sales touch search of a customer, an article or a sales document by
// a fragment of its name, number or code. The opener calls a preset, shows it modally and reads the
// data module's ClienteBusqueda, CodigoBusqueda or FacturaBusqueda / AlbaranBusqueda after OK.
#pragma once

#include <QDialog>
#include <QString>
#include <functional>
#include <vector>

#include "ClienteServidor/Facturacion/negocio/ventas/BusquedaAutoVenta.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;

class THBUSCARAUTOVENTA : public QDialog {
    Q_OBJECT
public:
    explicit THBUSCARAUTOVENTA(QWidget* parent = nullptr);

    Q_INVOKABLE void ModoClientes();
    Q_INVOKABLE void ModoArticulos();
    Q_INVOKABLE void ModoVentas();
    Q_INVOKABLE void BuscaClientes();
    Q_INVOKABLE void BuscaArticulos();
    Q_INVOKABLE void BuscaVentas();

    // The search of the page showing, on the text of EBuscar.
    void Busca();
    // Entering the search field: the keyboard, whose text replaces the field's and runs the search.
    void EBuscarEnter();
    // The current row handed back by the page showing; the window closes with OK.
    void Elige();
    void SBPrimeroClick();
    void SBArribaClick();
    void SBAbajoClick();
    void SBUltimoClick();
    void SBElegirClick();
    // Closes when the kind list has the focus, otherwise focuses it (a second press closes).
    void SBEscClick();

    // The grid of the page showing.
    QTableWidget* Rejilla() const;

    QLineEdit* EBuscar = nullptr;
    QComboBox* CBuscar = nullptr;
    QTabWidget* PBuscarAutoVenta = nullptr;
    QWidget *TabClientes = nullptr, *TabArticulos = nullptr, *TabVentas = nullptr;
    QTableWidget *XClientes = nullptr, *XArticulos = nullptr, *XCabVentas = nullptr;
    QPushButton *SBPrimero = nullptr, *SBArriba = nullptr, *SBAbajo = nullptr, *SBUltimo = nullptr,
                *SBElegir = nullptr, *SBEsc = nullptr;

protected:
    bool eventFilter(QObject* Objeto, QEvent* Evento) override;
    void keyPressEvent(QKeyEvent* Evento) override;

private:
    void Mueve(int Fila);
    std::vector<TClienteAutoVenta> clientes_;
    std::vector<TArticuloAutoVenta> articulos_;
    std::vector<TVentaAutoVenta> ventas_;
};
