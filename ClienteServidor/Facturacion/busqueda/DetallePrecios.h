// The detail under the article prices of the generic search (PMasArticulosPrecios): the eight
// rates of the current article with their discount, net and final price and its general stock;
// the stock of every warehouse (XMultiAlmacen, a detail of the prices query) and of the user's
// own warehouse; the stock by size and colour; and the button that gives the current article the
// bar code searched for and not found. Made once by the prices tab, with the system's names.
#pragma once

#include <QString>

#include "IBObjetos/ui/TIBPaginaControlGet.h"

class QLabel;
class QPushButton;
class QWidget;
class THBUSCARGENERAL;
class TIBEditGet;
class TIBTextoGet;
class RejillaBusqueda;

class DetallePrecios : public TIBPaginaControlGet {
    Q_OBJECT
public:
    // Builds itself under the prices grid of the window's TArticulosPrecios page.
    explicit DetallePrecios(THBUSCARGENERAL& ventana);

    // The window's detail; null while its prices tab has not been made.
    static DetallePrecios* De(THBUSCARGENERAL& ventana);

    // The prices tab's preparation: with several warehouses the warehouses page is shown and the
    // warehouse query gets its statement; then the first page (prices, or sizes and colours).
    void PreparaAlmacenes();
    void PaginaInicial();
    // After each prices search: the warehouse rows follow the current article from now on.
    void AbreAlmacenes();

    // The stock by size and colour of the current article, by the warehouse count; with
    // muestraPagina its page becomes the current one first. Errors are only logged.
    void CargaTallasColores(bool muestraPagina);
    void CargaTallasColoresMulti();
    void CargaTallasColoresSimple();

    // The stock of the user's warehouse (warehouse 1 when the user has none) for the current
    // article, after the warehouse rows changed.
    void SMultiAlmacenDataChange();
    // The bar code last searched for, shown on the assignment button.
    void PonBarras(const QString& barras);
    // The searched bar code becomes the current article's main one; its old codes move down.
    void BAsignaBarrasClick();
    // The statement of the assignment for an article, as it goes to the server.
    static QStringList SentenciaAsignaBarras();

    QWidget* TMasArticulosPrecios = nullptr;
    QWidget* TMasAlmacenes = nullptr;
    QWidget* TabTallasColoresMulti = nullptr;
    QWidget* TabTallasColoresSimple = nullptr;
    RejillaBusqueda* BMultiAlmacen = nullptr;
    RejillaBusqueda* BTallasColoresAlmacenMulti = nullptr;
    RejillaBusqueda* BTallasColoresAlmacenSimple = nullptr;
    QPushButton* BAsignaBarras = nullptr;
    TIBEditGet* EParticular = nullptr;
    QPushButton* BParticular = nullptr;
    QLabel* EtIvaIncluido = nullptr;

private:
    void CreaPrecios();
    void CreaAlmacenes();
    void CreaTallasColores();
    void MuestraPagina(QWidget* pagina, bool visible = true);
    void PaginaCambiada();
    void CargaTallas(bool multi);
    QString ArticuloActual() const;

    THBUSCARGENERAL& f_;
};
