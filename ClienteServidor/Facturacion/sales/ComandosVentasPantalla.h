// The navigator of the sales document screen: moves, insert, edit, search, and printing, which
// checks who may print, asks for the cash customer's data, rebuilds an invoice's receivables on its
// first print, collects counter sales, prints the customer's design and marks the document printed.
// Also the footer view of an invoice gathering several delivery notes.
#pragma once

#include <QString>
#include <functional>
#include <memory>

#include "ClienteServidor/Facturacion/datamodules/modulos/PeticionBusqueda.h"

class CabeceraVentasPantalla;
class CobroVentas;
class ImpresionDocumentoVentas;
class QWidget;
class THCONTADO;
class TIBDataGet;
class LineasVentasPantalla;
class PantallaVentas;

class ComandosVentasPantalla {
public:
    ComandosVentasPantalla(PantallaVentas& p, CabeceraVentasPantalla& cabecera, LineasVentasPantalla& lineas);
    ~ComandosVentasPantalla();

    // Assigns the navigator's events to the handlers below.
    void Conecta();

    void NDocumentosAlPrimero();
    void NDocumentosAlAnterior();
    void NDocumentosAlSiguiente();
    void NDocumentosAlUltimo();
    void NDocumentosAlInsertar();
    void NDocumentosAlEditar();
    void NDocumentosAlBuscar();
    void NDocumentosAlImprimir();
    // The delete rule: a posted or collected invoice is refused; otherwise the rows chosen in the
    // focused grid go through the sales service after the grids' question. The Delete key of the
    // header grid comes here too.
    void NDocumentosAlBorrar();

    // Mode 0 from the print command and Esc in the lines, 1 from the collect command.
    void ImprimeDocumento(int Modo);
    // An invoice made of several headers: the footer shows the whole invoice until OK.
    void CompruebaFacturaAgrupada();
    void EnlazaPieFactura();
    void EnlazaPieDocumento();
    // Mark the delivery note or the invoice of the period as printed.
    void MarcaAlbaranListado(const QString& Albaran);
    void MarcaFacturaListada(const QString& Factura);
    // "Cobrar Documento": a posted invoice goes to the collections screen, one paid at the counter
    // is printed again and collected.
    void CobraDocumento();
    // After printing an invoice paid at the counter: the end-of-ticket screen and what it answers.
    // True when the receivables were written from its split payment.
    bool CobraDocumentoImpreso();
    // The collection rules, with the windows they open (tests answer for them there).
    CobroVentas& Cobro() { return *cobro_; }
    // Formats above 20: the invoice of the print header through the list form, prepared and
    // shown in its preview; nothing without an invoice number.
    void ImprimeListaFormato(int Formato);
    // "Listar Formato 2": the current invoice with design format 2 whatever the customer's format;
    // without a format-2 design nothing is printed.
    void ListarFormato2Execute();

    // The answers of the screen's printer (line query, fields, headings); null without a printer.
    ImpresionDocumentoVentas* Impresion() const { return impresion_.get(); }

    // What the commands ask of the user; tests replace them. The input box (false: cancelled),
    // the generic search (the chosen row; nothing on a cancel), the cash-customer dialog (its
    // modal result). Empty: the real windows.
    std::function<bool(const QString& Titulo, const QString& Pregunta, QString& Valor)> PideTexto;
    BuscadorGeneral BuscaGeneral;
    std::function<int(THCONTADO& Dialogo)> EjecutaContado;

private:
    bool CabeceraActiva() const;
    bool LineasActivas() const;
    bool EditandoCabecera() const;
    bool EditandoLineas() const;
    void Mueve(void (TIBDataGet::*Movimiento)());
    void BuscaCabecera();
    void BuscaAlbaranLineas();
    void BuscaEnCabecera();
    void BuscaEnLinea();
    // Steps of the print routine; false stops it.
    bool PideDatosContado(const QString& Factura, const QString& Albaran);
    void RiesgoCliente(qint32 Codigo);
    void AbreConsultaImpresion(bool Factura, const QString& Numero);
    void ImprimeDiseno(bool EsFactura, const QString& Factura, const QString& Albaran, const QString& Cuenta,
                       int Formato);
    void EnviaSMS(const QString& Cuenta);
    QWidget* Padre() const;

    std::unique_ptr<ImpresionDocumentoVentas> impresion_;
    std::unique_ptr<CobroVentas> cobro_;
    bool desdeBotonImprimir_ = false;  // the print button's Tag: 1 while it prints

    PantallaVentas& p_;
    CabeceraVentasPantalla& cabecera_;
    LineasVentasPantalla& lineas_;
};
