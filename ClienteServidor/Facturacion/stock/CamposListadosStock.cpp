/*
 * Builds the pieces the stock listing screens share and runs their look-ups and print tail. The
 * field, list and row builders hand their options to the shared form assembly, so each screen only
 * picks names, pictures and captions. Each look-up goes through a Ventanas hook and does nothing
 * when that hook is empty. Otherwise the hook runs inside shell::EjecutaComando and Pon writes the
 * chosen code into the fields. DelPrograma supplies the real windows.
 */
#include "ClienteServidor/Facturacion/stock/CamposListadosStock.h"
#include "ClienteServidor/Facturacion/shell/ComandoUsuario.h"
#include "ClienteServidor/Facturacion/shell/ListadosPantalla.h"

#include <QGridLayout>
#include <QLabel>

#include "ClienteServidor/Facturacion/busqueda/THBUSCARGENERAL.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMProcesos.h"
#include "ClienteServidor/Facturacion/stock/RegistroStock.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/core/RegistroCore.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/print/IBQReportGet.h"
#include "IBObjetos/ui/CursorEspera.h"
#include "IBObjetos/ui/EntornoUI.h"
#include "IBObjetos/ui/MontajeFormulario.h"
#include "IBObjetos/ui/THBUSCARFECHA.h"
#include "IBObjetos/ui/TIBEditGet.h"
#include "IBObjetos/ui/TIBXComboGet.h"

namespace CamposListadosStock {

namespace {

// The search kinds the look-ups below put in PeticionBusqueda::TipoBusqueda.
constexpr quint8 kBusquedaClientes = 0;
constexpr quint8 kBusquedaArticulos = 2;
constexpr quint8 kBusquedaProveedores = 3;

// With Campo == Desde the code goes into Desde, and into Hasta when one is given. Otherwise, with
// a Hasta, it goes into Hasta only, so Campo is expected to be that Hasta. With no Hasta it goes
// into Campo. The field searched from ends selected, so the next keystroke replaces its text.
void Pon(TIBEditGet* Desde, TIBEditGet* Hasta, TIBEditGet* Campo, const QString& Codigo) {
    if (Campo == Desde) Desde->setText(Codigo);
    if (Hasta) Hasta->setText(Codigo);
    if (Campo != Desde && !Hasta) Campo->setText(Codigo);
    Campo->selectAll();
}

}  // namespace

Ventanas Ventanas::DelPrograma(QWidget* padre) {
    Ventanas v;
    // The returned optional is what the look-ups test before writing anything.
    v.AbreBusqueda = [padre](const PeticionBusqueda& p) { return THBUSCARGENERAL::Busca(p, padre); };
    v.AbreFecha = [padre] {
        THBUSCARFECHA picker(padre);
        // The picker answers through Entorno's shared fields, so they are emptied first and a
        // stale date is never read back. A date counts only when FechaBusqueda holds four
        // characters, which BuscaFecha splits as day and month.
        Entorno().FechaBusqueda.clear();
        Entorno().FechaCompletaBusqueda.clear();
        return picker.exec() == QDialog::Accepted && Entorno().FechaBusqueda.size() == 4;
    };
    // A cancel in the output dialog answers false, so Imprime prints nothing.
    v.EligeSalida = [](IBQReportGet& r) {
        r.SeleccionaSalida();
        return !r.Cancelado();
    };
    return v;
}

// A sized field: the request kind, the blank rule, the maximum length and the width Ancho are all
// passed to montaje::Campo.
TIBEditGet* Campo(QWidget* Padre, const char* Nombre, TTipoPicture Picture, int Ancho, TTipoPeticion Peticion,
                  bool Blanco, int Longitud) {
    return montaje::Campo(Padre, Nombre, Picture,
                          montaje::OpcionesCampo().Peticion(Peticion).Blanco(Blanco).Largo(Longitud).Ancho(Ancho));
}

TIBEditGet* CampoRango(QWidget* Padre, const char* Nombre, TTipoPicture Picture, bool Blanco, TTipoPeticion Peticion,
                       int Largo) {
    // Only free text (tpSinPicture) gets a length; pictured fields pass 0. The minimum width is
    // 170 for text longer than one character and 90 otherwise. With the default Largo 20 a text
    // field gets 170, and a date field gets 90.
    const bool texto = Picture == tpSinPicture;
    return montaje::Campo(Padre, Nombre, Picture,
                          montaje::OpcionesCampo()
                              .Peticion(Peticion)
                              .Blanco(Blanco)
                              .Largo(texto ? Largo : 0)
                              .AnchoMinimo(texto && Largo > 1 ? 170 : 90));
}

// Every list of these screens gets a width of 160.
TIBXComboGet* Combo(QWidget* Padre, const char* Nombre, const QStringList& Entradas) {
    return montaje::Lista(Padre, Nombre, Entradas, 160, true);
}

void Fila(QGridLayout* g, int n, const QString& Titulo, QWidget* Desde, QWidget* Hasta) {
    montaje::Fila(g, n, Titulo, Desde, Hasta);
}

QLabel* Cabecera(QWidget* Padre, const QString& Texto) {
    auto* l = new QLabel(Texto, Padre);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

// Row 0 of the grid: the bold group caption in column 0, with "Desde" and "Hasta" over columns 1
// and 2.
void Titulos(QWidget* Pagina, QGridLayout* g, const QString& Grupo) {
    g->addWidget(Cabecera(Pagina, Grupo), 0, 0);
    g->addWidget(new QLabel(QStringLiteral("Desde"), Pagina), 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Hasta"), Pagina), 0, 2);
}

void MontaPagina(QWidget* Pagina, QGridLayout* g, QWidget* Procesar, QWidget* Cerrar) {
    // Column 3 takes the spare width, so the three used columns keep their size and stay at the
    // left.
    g->setHorizontalSpacing(12);
    g->setColumnStretch(3, 1);
    montaje::Pagina(Pagina, g, {Procesar, Cerrar});
}

void RellenaAlPulsarEnter(TIBEditGet* e, const QString& Relleno) {
    montaje::AlPulsarIntro(e, [e, Relleno] {
        // The check runs on Enter. Only-whitespace text counts as empty: "  " becomes Relleno,
        // while "A" is kept.
        if (e->text().trimmed().isEmpty()) e->setText(Relleno);
    });
}

void BuscaArticulo(const Ventanas& v, TIBEditGet* Desde, TIBEditGet* Hasta, TIBEditGet* Campo) {
    if (!v.AbreBusqueda) return;
    shell::EjecutaComando(lcStock, "Búsqueda sin acabar", [&] {
        PeticionBusqueda p;
        p.TipoBusqueda = kBusquedaArticulos;
        // The field's trimmed text is the starting point of the article search.
        p.CodigoBusqueda = Campo->text().trimmed();
        if (const auto r = v.AbreBusqueda(p)) Pon(Desde, Hasta, Campo, r->CodigoBusqueda);
    });
}

void BuscaCliente(const Ventanas& v, TIBEditGet* Desde, TIBEditGet* Hasta, TIBEditGet* Campo) {
    if (!v.AbreBusqueda) return;
    // A failure inside is handled by shell::EjecutaComando in the stock category, under the name
    // "Búsqueda sin acabar".
    shell::EjecutaComando(lcStock, "Búsqueda sin acabar", [&] {
        PeticionBusqueda p;
        p.TipoBusqueda = kBusquedaClientes;
        // The number typed starts the search. If the chosen row has ClienteBusqueda 0,
        // EnteroBusqueda is written instead: ClienteBusqueda 0 with EnteroBusqueda 45 writes "45".
        p.ClienteBusqueda = FuncionesTexto::TextoToEntero(Campo->text());
        if (const auto r = v.AbreBusqueda(p))
            Pon(Desde, Hasta, Campo, QString::number(r->ClienteBusqueda ? r->ClienteBusqueda : r->EnteroBusqueda));
    });
}

void BuscaProveedor(const Ventanas& v, TIBEditGet* Desde, TIBEditGet* Hasta, TIBEditGet* Campo) {
    if (!v.AbreBusqueda) return;
    shell::EjecutaComando(lcStock, "Búsqueda sin acabar", [&] {
        PeticionBusqueda p;
        p.TipoBusqueda = kBusquedaProveedores;
        // Same as customers, with ProveedorBusqueda falling back to EnteroBusqueda.
        p.ProveedorBusqueda = FuncionesTexto::TextoToEntero(Campo->text());
        if (const auto r = v.AbreBusqueda(p))
            Pon(Desde, Hasta, Campo, QString::number(r->ProveedorBusqueda ? r->ProveedorBusqueda : r->EnteroBusqueda));
    });
}

void BuscaFecha(const Ventanas& v, TIBEditGet* Desde, TIBEditGet* Hasta, TIBEditGet* Campo) {
    if (!v.AbreFecha) return;
    shell::EjecutaComando(lcStock, "Búsqueda sin acabar", [&] {
        if (!v.AbreFecha()) return;
        // FechaBusqueda is split two and two, so "0704" gives "07/04". A tpFecha4 field keeps day
        // and month only. Other fields get a year: the last two characters of
        // FechaCompletaBusqueda when it has six, otherwise the last two of TAp().Periodo. For
        // example, "070424" gives "07/04/24".
        const QString dm = Entorno().FechaBusqueda;
        QString fecha = dm.left(2) + QLatin1Char('/') + dm.mid(2, 2);
        if (Campo->TipoPicture != tpFecha4) {
            QString completa = Entorno().FechaCompletaBusqueda;
            const QString ano = completa.size() == 6 ? completa.right(2) : TAp().Periodo.right(2);
            fecha += QLatin1Char('/') + ano;
        }
        Pon(Desde, Hasta, Campo, fecha);
    });
}

bool Imprime(const Ventanas& v, IBQReportGet& Listado) {
    // With no output hook, or with the output cancelled, nothing is printed and the answer is
    // false.
    if (!v.EligeSalida || !v.EligeSalida(Listado)) return false;
    {
        // The wait cursor lasts only while printing; the scope ends before the send.
        CursorEspera espera;
        Listado.Imprime();
    }
    // Only graphic output is sent on, through DMProcesos with the current user's code.
    if (Listado.EsGrafico()) DMProcesos().EnviaImpresionTerminal(TAp().CodigoUsuario);
    return true;
}

void RecuperaFiltros(const core::ComponentesFormulario& Componentes) {
    // Both filter calls pass the stock category to the shared listados helpers.
    listados::RecuperaFiltros(lcStock, Componentes);
}

void GuardaFiltros(const core::ComponentesFormulario& Componentes) { listados::GuardaFiltros(lcStock, Componentes); }

}  // namespace CamposListadosStock
