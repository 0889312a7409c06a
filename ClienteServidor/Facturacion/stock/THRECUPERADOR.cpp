/*
 * Runs the recovery of shortages between warehouses. The user gives article, family, reference and
 * supplier ranges, a transfer series and date, and the origin and destination warehouses.
 * FBProcesarClick fills empty upper bounds, builds the filter and lets
 * RecuperadorFaltas::Comprueba reject it; otherwise it runs Recupera, saves the fields and prints
 * the transfer when lines were produced. The saved fields are restored in FormCreate under the
 * form key HRECUPERADOR. Searches, the date picker and the print output step go through
 * replaceable std::function members set in the constructor.
 */
#include "ClienteServidor/Facturacion/stock/THRECUPERADOR.h"

#include <QAction>
#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QTabBar>
#include <QVBoxLayout>

#include "ClienteServidor/Facturacion/busqueda/THBUSCARGENERAL.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/negocio/stock/AlmacenesStock.h"
#include "ClienteServidor/Facturacion/stock/CamposListadosStock.h"
#include "ClienteServidor/Facturacion/stock/RegistroStock.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/core/RegistroCore.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBAplicacion.h"
#include "IBObjetos/core/TProcesosGenerales.h"
#include "IBObjetos/print/IBQReportGet.h"
#include "IBObjetos/ui/EntornoUI.h"
#include "IBObjetos/ui/BotonFormulario.h"
#include "IBObjetos/ui/EtiquetaCabecera.h"
#include "IBObjetos/ui/MontajeFormulario.h"
#include "IBObjetos/ui/THBUSCARFECHA.h"
#include "IBObjetos/ui/TIBBoton.h"
#include "IBObjetos/ui/TIBEditGet.h"
#include "IBObjetos/ui/TIBMenuCombo.h"
#include "IBObjetos/ui/TIBPaginaControlGet.h"
#include "IBObjetos/ui/TIBXComboGet.h"

namespace {

using montaje::Fila;
using montaje::Lista;

// Every field is built without a prompt (tpSinPeticion); blanco and the length go straight to
// CampoRango, with the length defaulting to 20.
TIBEditGet* Campo(QWidget* padre, const char* nombre, TTipoPicture picture, bool blanco, int largo = 20) {
    return CamposListadosStock::CampoRango(padre, nombre, picture, blanco, tpSinPeticion, largo);
}

}  // namespace

THRECUPERADOR::THRECUPERADOR(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("HRECUPERADOR"));
    setWindowTitle(QStringLiteral("Recuperador"));
    // The default hooks open the general search, the date picker and the report's output choice.
    // Each hook is checked before use, so a caller may replace or clear it.
    Busca = [this](const PeticionBusqueda& p) { return THBUSCARGENERAL::Busca(p, this); };
    AbreFecha = [this] {
        THBUSCARFECHA f(this);
        return f.exec() == QDialog::Accepted;
    };
    EligeSalida = [](IBQReportGet& l) {
        l.SeleccionaSalida();
        return !l.Cancelado();
    };
    CreaControles();
    // FormCreate runs after CreaControles because it fills the widgets CreaControles builds.
    FormCreate();
    resize(620, 420);
}

THRECUPERADOR::~THRECUPERADOR() = default;

void THRECUPERADOR::CreaControles() {
    auto* raiz = new QVBoxLayout(this);
    Etiqueta = EtiquetaCabecera(this, QStringLiteral("Recuperador de Faltas entre Almacenes"), "Etiqueta");
    Recuperador = new QAction(QStringLiteral("Recuperador"), this);
    Recuperador->setObjectName(QStringLiteral("Recuperador"));
    addAction(Recuperador);
    // The action is also reached from the MCRecuperador menu combo, whose only item is this
    // action's text and whose ActionList is this dialog.
    connect(Recuperador, &QAction::triggered, this, [this] { RecuperadorExecute(); });
    MCRecuperador = new TIBMenuCombo(this);
    MCRecuperador->setObjectName(QStringLiteral("MCRecuperador"));
    MCRecuperador->Etiqueta = QStringLiteral("&Recuperador");
    MCRecuperador->ActionList = this;
    MCRecuperador->Items = {Recuperador->text()};
    MCRecuperador->setMinimumWidth(280);
    MCRecuperador->Loaded();
    auto* cabeza = new QHBoxLayout;
    cabeza->addWidget(Etiqueta);
    cabeza->addStretch(1);
    cabeza->addWidget(MCRecuperador);
    raiz->addLayout(cabeza);
    PRecuperador = new TIBPaginaControlGet(this);
    PRecuperador->setObjectName(QStringLiteral("PRecuperador"));
    TObligatorios = new QWidget;
    TObligatorios->setObjectName(QStringLiteral("TObligatorios"));
    QWidget* p = TObligatorios;
    EArticuloD = Campo(p, "EArticuloD", tpSinPicture, true);
    EArticuloH = Campo(p, "EArticuloH", tpSinPicture, true);
    EFamiliaD = Campo(p, "EFamiliaD", tpSinPicture, true);
    EFamiliaH = Campo(p, "EFamiliaH", tpSinPicture, true);
    EReferenciaD = Campo(p, "EReferenciaD", tpSinPicture, true);
    EReferenciaH = Campo(p, "EReferenciaH", tpSinPicture, true);
    EProveedorD = Campo(p, "EProveedorD", tpCliProInt, false);
    EProveedorH = Campo(p, "EProveedorH", tpCliProInt, false);
    ESerieTraspase = Campo(p, "ESerieTraspase", tpSinPicture, false, 1);
    EFechaTraspase = Campo(p, "EFechaTraspase", tpFecha4, false);
    COrigen = Lista(p, "COrigen");
    CDestino = Lista(p, "CDestino");
    FBProcesar = BotonFormulario(p, "FBProcesar", QStringLiteral("Procesar"));
    FBVolver = BotonFormulario(p, "FBVolver", QStringLiteral("&Cerrar"));

    auto* caja = new QGroupBox(QStringLiteral(" Obligatorios "), p);
    auto* g = new QGridLayout(caja);
    g->addWidget(new QLabel(QStringLiteral("Desde")), 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Hasta")), 0, 2);
    Fila(g, 1, QStringLiteral("Articulos"), EArticuloD, EArticuloH);
    Fila(g, 2, QStringLiteral("Familias"), EFamiliaD, EFamiliaH);
    Fila(g, 3, QStringLiteral("Referencias"), EReferenciaD, EReferenciaH);
    Fila(g, 4, QStringLiteral("Proveedor"), EProveedorD, EProveedorH);
    Fila(g, 5, QStringLiteral("Serie Traspase"), ESerieTraspase);
    Fila(g, 6, QStringLiteral("Fecha Traspase"), EFechaTraspase);
    Fila(g, 7, QStringLiteral("Origen"), COrigen);
    Fila(g, 8, QStringLiteral("Destino"), CDestino);
    g->setColumnStretch(3, 1);
    auto* l = new QVBoxLayout(p);
    l->addWidget(caja);
    l->addStretch(1);
    l->addLayout(montaje::Botones({FBProcesar, FBVolver}));
    PRecuperador->addTab(p, QStringLiteral("Obligatorios"));
    PRecuperador->Loaded();
    raiz->addWidget(PRecuperador, 1);

    // Leaving an upper article, family or reference bound empty fills it at once with twenty Z;
    // PonHastaDefecto does the same with fifteen before processing.
    const QString z(20, QLatin1Char('Z'));
    for (TIBEditGet* e : {EArticuloH, EFamiliaH, EReferenciaH})
        e->OnExit = [e, z](QObject*) {
            if (e->text().trimmed().isEmpty()) e->setText(z);
        };
    // Type 2 searches by code text, and any other type by supplier number. Nothing changes when no
    // hook is set or the search returns nothing. A result is written to the field and, for a lower
    // bound, to its upper bound too, so picking supplier 120 in EProveedorD sets both bounds to
    // 120.
    auto busca = [this](quint8 tipo, TIBEditGet* campo, TIBEditGet* hasta) {
        PeticionBusqueda pb;
        pb.TipoBusqueda = tipo;
        if (tipo == 2) pb.CodigoBusqueda = campo->text();
        else pb.ProveedorBusqueda = FuncionesTexto::TextoToEntero(campo->text());
        std::optional<ResultadoBusqueda> r;
        if (Busca) r = Busca(pb);
        if (!r) return;
        const QString v = tipo == 2 ? r->CodigoBusqueda.texto().trimmed() : QString::number(r->ProveedorBusqueda);
        campo->setText(v);
        if (hasta) hasta->setText(v);
    };
    EArticuloD->AlBuscar = [busca, this](QObject*) { busca(2, EArticuloD, EArticuloH); };
    EArticuloH->AlBuscar = [busca, this](QObject*) { busca(2, EArticuloH, nullptr); };
    EProveedorD->AlBuscar = [busca, this](QObject*) { busca(3, EProveedorD, EProveedorH); };
    EProveedorH->AlBuscar = [busca, this](QObject*) { busca(3, EProveedorH, nullptr); };
    // The picked date is read from Entorno().FechaBusqueda; a cancelled picker or an empty date
    // leaves the field as it was.
    EFechaTraspase->AlBuscar = [this](QObject*) {
        if (AbreFecha && AbreFecha() && !Entorno().FechaBusqueda.isEmpty()) EFechaTraspase->setText(Entorno().FechaBusqueda);
    };
    connect(FBProcesar, &QPushButton::clicked, this, [this] { FBProcesarClick(); });
    connect(FBVolver, &QPushButton::clicked, this, &QDialog::reject);
}

void THRECUPERADOR::FormCreate() {
    PRecuperador->tabBar()->hide();
    // Saved filters are restored before the configured automatic series is applied. A configured
    // series therefore overrides the saved one, and the field is locked.
    RecuperaFiltros();
    CargaAlmacenes();
    const QString serie = OpCompras().SerieTraspaseAutomatico;
    if (!serie.trimmed().isEmpty()) {
        ESerieTraspase->setText(serie);
        ESerieTraspase->setEnabled(false);
    }
    NumeroTraspase.clear();
}

void THRECUPERADOR::RecuperadorExecute() {
    PRecuperador->setCurrentWidget(TObligatorios);
    EArticuloD->setFocus(Qt::OtherFocusReason);
}

void THRECUPERADOR::CargaAlmacenes() {
    COrigen->clear();
    CDestino->clear();
    codigos_.clear();
    try {
        for (const AlmacenesStock::TAlmacen& a : AlmacenesStock::Almacenes(DMFactu().DataFactu)) {
            COrigen->addItem(a.Denominacion);
            CDestino->addItem(a.Denominacion);
            codigos_.push_back(a.Codigo);
        }
    } catch (const std::exception& e) {
        qCWarning(lcStock) << "Almacenes del recuperador:" << e.what();
        core::mensaje(core::TipoMensaje::Error, core::TextoExcepcion(e));
    }
    COrigen->setCurrentIndex(0);
    CDestino->setCurrentIndex(0);
}

void THRECUPERADOR::PonHastaDefecto() {
    const QString z = QStringLiteral("ZZZZZZZZZZZZZZZ");
    for (TIBEditGet* e : {EArticuloH, EFamiliaH, EReferenciaH})
        if (e->text().trimmed().isEmpty()) e->setText(z);
    // A supplier upper bound that reads as 0 becomes 99999.
    if (FuncionesTexto::TextoToEntero(EProveedorH->text()) == 0) EProveedorH->setText(QStringLiteral("99999"));
}

RecuperadorFaltas::TFiltroRecuperador THRECUPERADOR::Filtro() const {
    RecuperadorFaltas::TFiltroRecuperador f;
    f.ArticuloD = EArticuloD->text().trimmed();
    f.ArticuloH = EArticuloH->text().trimmed();
    f.FamiliaD = EFamiliaD->text().trimmed();
    f.FamiliaH = EFamiliaH->text().trimmed();
    f.ReferenciaD = EReferenciaD->text().trimmed();
    f.ReferenciaH = EReferenciaH->text().trimmed();
    f.ProveedorD = FuncionesTexto::TextoToEntero(EProveedorD->text());
    f.ProveedorH = FuncionesTexto::TextoToEntero(EProveedorH->text());
    f.Serie = ESerieTraspase->text().trimmed();
    f.Fecha = EFechaTraspase->text().trimmed();
    auto codigo = [this](const TIBXComboGet* c) {
        const int i = c->currentIndex();
        // An empty combo (index -1), or a position past the end of codigos_, gives code 0.
        return i >= 0 && size_t(i) < codigos_.size() ? codigos_[size_t(i)] : 0;
    };
    // The same position is the same warehouse, whatever its code.
    f.Origen = codigo(COrigen);
    f.Destino = COrigen->currentIndex() == CDestino->currentIndex() ? f.Origen : codigo(CDestino);
    f.Periodo = TAp().Periodo;
    // RecuperadorFaltas applies its own defaults to the filter after the widgets are read.
    RecuperadorFaltas::PonHastaDefecto(f);
    return f;
}

void THRECUPERADOR::FBProcesarClick() {
    // The defaults go into the widgets first, so the user sees them and GuardaFiltros stores them.
    PonHastaDefecto();
    const RecuperadorFaltas::TFiltroRecuperador f = Filtro();
    const QString rechazo = RecuperadorFaltas::Comprueba(f);
    // A rejected filter is reported, and processing stops before the cursor changes or the filters
    // are saved.
    if (!rechazo.isEmpty()) {
        core::mensaje(core::TipoMensaje::Error, rechazo);
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    int lineas = 0;
    try {
        lineas = RecuperadorFaltas::Recupera(DMFactu().DataFactu, f, NumeroTraspase);
        // The wait cursor is restored on both the normal path and the exception path, before any
        // message box.
        QApplication::restoreOverrideCursor();
    } catch (const std::exception& e) {
        QApplication::restoreOverrideCursor();
        qCWarning(lcStock) << "Recuperador de faltas:" << e.what();
        core::mensaje(core::TipoMensaje::Error, core::TextoExcepcion(e));
    }
    // Filters are saved even after a failed run. Printing needs both a positive line count and a
    // non-empty NumeroTraspase.
    GuardaFiltros();
    if (lineas > 0 && !NumeroTraspase.isEmpty()) ImprimeTraspase();
}

void THRECUPERADOR::ImprimeTraspase() {
    try {
        IBQReportGet l;
        RecuperadorFaltas::PreparaListado(l, DMFactu().DataFactu, NumeroTraspase, TAp().Periodo, TAp().NombreEmpresa);
        if (EligeSalida && EligeSalida(l)) l.Imprime();
    } catch (const std::exception& e) {
        qCWarning(lcStock) << "Listado del traspase" << NumeroTraspase << ":" << e.what();
        // The user sees RecuperadorFaltas' fixed listing error, while the log keeps the transfer
        // number and the exception text.
        core::mensaje(core::TipoMensaje::Error, RecuperadorFaltas::TextoErrorListado());
    }
}

namespace {
// Only the ten edit fields are listed, so the origin and destination combos are neither saved nor
// restored.
core::ComponentesFormulario Componentes(const THRECUPERADOR& f) {
    return {QStringLiteral("HRECUPERADOR"),
            {f.EArticuloD, f.EArticuloH, f.EFamiliaD, f.EFamiliaH, f.EReferenciaD, f.EReferenciaH, f.EProveedorD,
             f.EProveedorH, f.ESerieTraspase, f.EFechaTraspase}};
}
}  // namespace

void THRECUPERADOR::RecuperaFiltros() { CamposListadosStock::RecuperaFiltros(Componentes(*this)); }

void THRECUPERADOR::GuardaFiltros() { CamposListadosStock::GuardaFiltros(Componentes(*this)); }
