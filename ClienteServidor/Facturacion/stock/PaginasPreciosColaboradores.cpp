/*
 * Builds the "Precios Articulos" and "Colaboradores" pages, wiring each field's search and each
 * page's Procesar and Cerrar buttons. The fields are only read when Procesar is clicked, by
 * FiltroPrecios or FiltroColaboradores. The matching listing is then prepared from DMFactu's data
 * and printed through Ventanas, all inside a shell command under lcStock. The collaborator combo
 * is filled once, when the pages are made. Pages never given a parent are deleted by the
 * destructor.
 */
#include "ClienteServidor/Facturacion/stock/PaginasPreciosColaboradores.h"
#include "ClienteServidor/Facturacion/shell/ComandoUsuario.h"

#include <QDialog>
#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/stock/RegistroStock.h"
#include "IBObjetos/print/IBQReportGet.h"
#include "IBObjetos/ui/BotonFormulario.h"
#include "IBObjetos/ui/MontajeFormulario.h"
#include "IBObjetos/ui/TIBEditGet.h"
#include "IBObjetos/ui/TIBXComboGet.h"

using namespace CamposListadosStock;

namespace {

// The filler that the Enter handlers below put into an empty "to" field.
const QString kZetas = QString(18, QLatin1Char('z'));

// Every filter value goes through this, so a field holding only spaces counts as empty.
QString T(const TIBEditGet* e) { return e->text().trimmed(); }

}  // namespace

PaginasPreciosColaboradores::PaginasPreciosColaboradores(QWidget* Formulario)
    : QObject(Formulario), formulario_(Formulario) {
    Ventanas = CamposListadosStock::Ventanas::DelPrograma(Formulario);
    TabPreciosArticulos = CreaPrecios();
    TabColaboradores = CreaColaboradores();
    // QPointer turns null if a page is deleted elsewhere, so the destructor never deletes it
    // twice.
    paginas_ = {TabPreciosArticulos, TabColaboradores};
    LlenaColaboradores();
}

PaginasPreciosColaboradores::~PaginasPreciosColaboradores() {
    // A page with a parent belongs to the form that took it; only orphan pages are deleted here.
    for (const QPointer<QWidget>& p : paginas_)
        if (p && !p->parentWidget()) delete p.data();
}

QWidget* PaginasPreciosColaboradores::CreaPrecios() {
    auto* p = new QWidget;
    p->setObjectName(QStringLiteral("TabPreciosArticulos"));
    PArticuloD = Campo(p, "PArticuloD", tpSinPicture, 160, tpSinPeticion, true, 20);
    PArticuloH = Campo(p, "PArticuloH", tpSinPicture, 160, tpSinPeticion, true, 20);
    PFamiliaD = Campo(p, "PFamiliaD", tpSinPicture, 160, tpSinPeticion, true, 20);
    PFamiliaH = Campo(p, "PFamiliaH", tpSinPicture, 160, tpSinPeticion, true, 20);
    PReferenciaD = Campo(p, "PReferenciaD", tpSinPicture, 160, tpSinPeticion, true, 20);
    PReferenciaH = Campo(p, "PReferenciaH", tpSinPicture, 160, tpSinPeticion, true, 20);
    PCodigoD = Campo(p, "PCodigoD", tpCliProInt, 110, tpDesde, false);
    PCodigoH = Campo(p, "PCodigoH", tpCliProInt, 110, tpHasta, false);
    PFechaD = Campo(p, "PFechaD", tpFecha4, 70, tpDesde, false);
    PFechaH = Campo(p, "PFechaH", tpFecha4, 70, tpHasta, false);
    CComprasVentas = Combo(p, "CComprasVentas", {QStringLiteral("Compras"), QStringLiteral("Ventas")});
    PProcesar = BotonFormulario(p, "PProcesar", QStringLiteral("Procesar"));
    PCerrar = BotonFormulario(p, "PCerrar", QStringLiteral("&Cerrar"));
    auto* g = new QGridLayout;
    Titulos(p, g, QStringLiteral(" Precios Articulos "));
    Fila(g, 1, QStringLiteral("Articulos"), PArticuloD, PArticuloH);
    Fila(g, 2, QStringLiteral("Familias"), PFamiliaD, PFamiliaH);
    Fila(g, 3, QStringLiteral("Referencias"), PReferenciaD, PReferenciaH);
    Fila(g, 4, QStringLiteral("Códigos"), PCodigoD, PCodigoH);
    Fila(g, 5, QStringLiteral("Fechas"), PFechaD, PFechaH);
    Fila(g, 6, QStringLiteral("Tipo"), CComprasVentas);
    MontaPagina(p, g, PProcesar, PCerrar);
    for (TIBEditGet* e : {PArticuloH, PFamiliaH, PReferenciaH}) RellenaAlPulsarEnter(e, kZetas);
    PArticuloD->AlBuscar = [this](QObject*) { BuscaArticulo(Ventanas, PArticuloD, PArticuloH, PArticuloD); };
    PArticuloH->AlBuscar = [this](QObject*) { BuscaArticulo(Ventanas, PArticuloD, PArticuloH, PArticuloH); };
    // The combo is read when the search opens, not when the page is built. "Compras" searches
    // suppliers and anything else searches customers, and a code already typed is kept when the
    // combo changes.
    for (TIBEditGet* e : {PCodigoD, PCodigoH})
        e->AlBuscar = [this, e](QObject*) {
            if (CComprasVentas->currentText() == QLatin1String("Compras"))
                BuscaProveedor(Ventanas, PCodigoD, PCodigoH, e);
            else
                BuscaCliente(Ventanas, PCodigoD, PCodigoH, e);
        };
    // The date dialog fills the field it was opened from.
    for (TIBEditGet* e : {PFechaD, PFechaH}) e->AlBuscar = [this, e](QObject*) { BuscaFecha(Ventanas, e, nullptr, e); };
    connect(PProcesar, &QPushButton::clicked, this, [this] { PProcesarClick(); });
    connect(PCerrar, &QPushButton::clicked, this, [this] { Cierra(); });
    return p;
}

QWidget* PaginasPreciosColaboradores::CreaColaboradores() {
    auto* p = new QWidget;
    p->setObjectName(QStringLiteral("TabColaboradores"));
    CArticuloD = Campo(p, "CArticuloD", tpSinPicture, 160, tpSinPeticion, true, 20);
    CArticuloH = Campo(p, "CArticuloH", tpSinPicture, 160, tpSinPeticion, true, 20);
    CFamiliaD = Campo(p, "CFamiliaD", tpSinPicture, 160, tpSinPeticion, true, 20);
    CFamiliaH = Campo(p, "CFamiliaH", tpSinPicture, 160, tpSinPeticion, true, 20);
    CBarras2D = Campo(p, "CBarras2D", tpSinPicture, 160, tpSinPeticion, true, 20);
    CBarras2H = Campo(p, "CBarras2H", tpSinPicture, 160, tpSinPeticion, true, 20);
    CFechaD = Campo(p, "CFechaD", tpFecha6, 90, tpDesde, false);
    CFechaH = Campo(p, "CFechaH", tpFecha4, 70, tpHasta, false);
    CColaboradores = Combo(p, "CColaboradores", {});
    CProcesar = BotonFormulario(p, "CProcesar", QStringLiteral("Procesar"));
    CCerrar = BotonFormulario(p, "CCerrar", QStringLiteral("&Cerrar"));
    auto* g = new QGridLayout;
    Titulos(p, g, QStringLiteral(" Colaboradores "));
    Fila(g, 1, QStringLiteral("Articulos"), CArticuloD, CArticuloH);
    Fila(g, 2, QStringLiteral("Familias"), CFamiliaD, CFamiliaH);
    Fila(g, 3, QStringLiteral("Barras 2"), CBarras2D, CBarras2H);
    Fila(g, 4, QStringLiteral("Fechas"), CFechaD, CFechaH);
    Fila(g, 5, QStringLiteral("Colaboradores"), CColaboradores);
    MontaPagina(p, g, CProcesar, CCerrar);
    // Enter in either "to" field fills an empty family bound.
    for (TIBEditGet* e : {CFamiliaH, CBarras2H})
        montaje::AlPulsarIntro(e, [this] {
            // The Barras 2 "to" field is left as typed; only the family bound gets the filler.
            if (T(CFamiliaH).isEmpty()) CFamiliaH->setText(kZetas);
        });
    CArticuloD->AlBuscar = [this](QObject*) { BuscaArticulo(Ventanas, CArticuloD, CArticuloH, CArticuloD); };
    CArticuloH->AlBuscar = [this](QObject*) { BuscaArticulo(Ventanas, CArticuloD, CArticuloH, CArticuloH); };
    for (TIBEditGet* e : {CFechaD, CFechaH}) e->AlBuscar = [this, e](QObject*) { BuscaFecha(Ventanas, e, nullptr, e); };
    connect(CProcesar, &QPushButton::clicked, this, [this] { CProcesarClick(); });
    connect(CCerrar, &QPushButton::clicked, this, [this] { Cierra(); });
    return p;
}

void PaginasPreciosColaboradores::Cierra() {
    // A dialog form is rejected, so a caller waiting on exec sees Rejected. Any other form is
    // closed, and a null form is left alone.
    if (auto* d = qobject_cast<QDialog*>(formulario_))
        d->reject();
    else if (formulario_)
        formulario_->close();
}

void PaginasPreciosColaboradores::LlenaColaboradores() {
    CColaboradores->clear();
    // Index 0 always carries code 0, which FiltroColaboradores reads as no collaborator chosen.
    CColaboradores->addItem(QStringLiteral("Todos"), 0);
    shell::EjecutaComando(lcStock, "LlenaColaboradores", [this] {
        for (const auto& [codigo, nombre] : StockColaboradores::Colaboradores(DMFactu().DataFactu))
            CColaboradores->addItem(nombre, codigo);
    });
    CColaboradores->setCurrentIndex(0);
}

TablasPreciosArticulos::TFiltro PaginasPreciosColaboradores::FiltroPrecios() const {
    TablasPreciosArticulos::TFiltro f;
    // Compras holds for any text other than exactly "Ventas", so an empty combo also means
    // purchases.
    f.Compras = CComprasVentas->currentText() != QLatin1String("Ventas");
    f.ArticuloD = T(PArticuloD);
    f.ArticuloH = T(PArticuloH);
    f.CodigoD = T(PCodigoD);
    f.CodigoH = T(PCodigoH);
    f.FechaD = T(PFechaD);
    f.FechaH = T(PFechaH);
    // The period is read when the filter is built, so a period change before Procesar is honoured.
    f.Periodo = TAp().Periodo;
    return f;
}

StockColaboradores::TFiltro PaginasPreciosColaboradores::FiltroColaboradores() const {
    StockColaboradores::TFiltro f;
    f.ArticuloD = T(CArticuloD);
    f.ArticuloH = T(CArticuloH);
    f.FamiliaD = T(CFamiliaD);
    f.FamiliaH = T(CFamiliaH);
    f.Barras2D = T(CBarras2D);
    f.Barras2H = T(CBarras2H);
    f.FechaD = T(CFechaD);
    f.FechaH = T(CFechaH);
    f.Colaborador = CColaboradores->currentIndex() > 0 ? CColaboradores->currentData().toInt() : 0;
    f.NombreColaborador = CColaboradores->currentIndex() >= 0 ? CColaboradores->currentText() : QStringLiteral("Todos");
    f.Periodo = TAp().Periodo;
    return f;
}

void PaginasPreciosColaboradores::PProcesarClick() {
    // The filter is built inside the command, so the fields are read at click time. The report
    // lives only for this print.
    shell::EjecutaComando(lcStock, "TablasPrecios", [this] {
        IBQReportGet r;
        TablasPreciosArticulos::Prepara(r, DMFactu().DataFactu, FiltroPrecios(), TAp().NombreEmpresa);
        CamposListadosStock::Imprime(Ventanas, r);
    });
}

void PaginasPreciosColaboradores::CProcesarClick() {
    shell::EjecutaComando(lcStock, "StockColaboradores", [this] {
        IBQReportGet r;
        StockColaboradores::Prepara(r, DMFactu().DataFactu, FiltroColaboradores(), TAp().NombreEmpresa);
        CamposListadosStock::Imprime(Ventanas, r);
    });
}
