/*
 * Builds three label pages (articles, customers, clinics) as parentless widgets that the owning
 * form places, and wires their look-ups through the Ventanas set of the form. Each page's Procesar
 * runs as a user command that calls Imprime. Imprime loads the label design for a genre, format
 * number and type, opens the shared FEtiquetas dataset of DMFactu with the page's sentence, sets
 * the copies callback, asks for the output through EligeSalidaEtiquetas and prints from the first
 * record. Each Cerrar rejects the form when it is a dialog and closes it otherwise.
 */
#include "ClienteServidor/Facturacion/stock/PaginasEtiquetas.h"
#include "ClienteServidor/Facturacion/shell/ComandoUsuario.h"

#include <QDialog>
#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesModulos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/stock/RegistroStock.h"
#include "IBObjetos/core/FuenteDatos.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/db/DataSet.h"
#include "IBObjetos/print/TIBReportEtiGet.h"
#include "IBObjetos/ui/BotonFormulario.h"
#include "IBObjetos/ui/TIBEditGet.h"
#include "IBObjetos/ui/TIBXComboGet.h"

using namespace CamposListadosStock;

namespace {

// Search kinds handed to AbreBusqueda for the colour and clinic look-ups.
constexpr quint8 kBusquedaColores = 34;
constexpr quint8 kBusquedaClinicas = 51;

// Every filter and search seed reads through this, so surrounding blanks never reach a query.
QString T(const TIBEditGet* e) { return e->text().trimmed(); }

// Inclusive at both ends: Numeros(1, 9) gives "1" to "9"; the list is empty when desde is above
// hasta.
QStringList Numeros(int desde, int hasta) {
    QStringList l;
    for (int i = desde; i <= hasta; ++i) l << QString::number(i);
    return l;
}

}  // namespace

PaginasEtiquetas::PaginasEtiquetas(QWidget* Formulario) : QObject(Formulario), formulario_(Formulario) {
    // The search windows are taken before any page is built, since the look-up lambdas read
    // Ventanas when they run.
    Ventanas = CamposListadosStock::Ventanas::DelPrograma(Formulario);
    EligeSalidaEtiquetas = [](TIBReportEtiGet& r) {
        r.SeleccionaSalida();
        return !r.Cancelado();
    };
    // The pages are built here, so every member field exists once the constructor returns;
    // paginas_ keeps guarded pointers to them for the destructor.
    TEtiquetasArticulos = CreaArticulos();
    TEtiquetasClientes = CreaClientes();
    TabEtiquetasClinicas = CreaClinicas();
    paginas_ = {TEtiquetasArticulos, TEtiquetasClientes, TabEtiquetasClinicas};
}

PaginasEtiquetas::~PaginasEtiquetas() {
    // Only pages that never got a parent are deleted here; a page placed in a tab widget is owned
    // by it, and QPointer skips a page already destroyed.
    for (const QPointer<QWidget>& p : paginas_)
        if (p && !p->parentWidget()) delete p.data();
}

QWidget* PaginasEtiquetas::CreaArticulos() {
    auto* p = new QWidget;
    p->setObjectName(QStringLiteral("TEtiquetasArticulos"));
    TArticuloD = Campo(p, "TArticuloD", tpSinPicture, 160, tpDesde, true, 20);
    TArticuloH = Campo(p, "TArticuloH", tpSinPicture, 160, tpHasta, true, 20);
    TFamiliaD = Campo(p, "TFamiliaD", tpSinPicture, 160, tpDesde, true, 20);
    TFamiliaH = Campo(p, "TFamiliaH", tpSinPicture, 160, tpHasta, true, 20);
    TReferenciaD = Campo(p, "TReferenciaD", tpSinPicture, 160, tpDesde, true, 20);
    TReferenciaH = Campo(p, "TReferenciaH", tpSinPicture, 160, tpHasta, true, 20);
    TProveedorD = Campo(p, "TProveedorD", tpCliProInt, 110, tpDesde, false);
    TProveedorH = Campo(p, "TProveedorH", tpCliProInt, 110, tpHasta, false);
    TUbicacionD = Campo(p, "TUbicacionD", tpSinPicture, 160, tpSinPeticion, true, 20);
    TUbicacionH = Campo(p, "TUbicacionH", tpSinPicture, 160, tpSinPeticion, true, 20);
    TTalla = Campo(p, "TTalla", tpSinPicture, 160, tpSinPeticion, true, 20);
    TColor = Campo(p, "TColor", tpSinPicture, 160, tpSinPeticion, true, 20);
    // The count list holds the current-units choice, then 1 to 10, then the larger fixed counts.
    QStringList numero{EtiquetasStock::kUnidadesActuales};
    numero << Numeros(1, 10)
           << QStringList{QStringLiteral("25"), QStringLiteral("50"), QStringLiteral("100"), QStringLiteral("250"),
                          QStringLiteral("500"), QStringLiteral("1000")};
    CNumeroEtiqueta = Combo(p, "CNumeroEtiqueta", numero);
    CFormatoEtiquetaArticulo = Combo(p, "CFormatoEtiquetaArticulo", Numeros(1, 9));
    COrdenEtiquetaArticulo =
        Combo(p, "COrdenEtiquetaArticulo",
              {QStringLiteral("Articulo"), QStringLiteral("Denominación"), QStringLiteral("Familia"),
               QStringLiteral("Referencia"), QStringLiteral("Proveedor"), QStringLiteral("Ubicación")});
    BProcesarEtiqueta = BotonFormulario(p, "BProcesarEtiqueta", QStringLiteral("Procesar"));
    BCerrarEtiqueta = BotonFormulario(p, "BCerrarEtiqueta", QStringLiteral("&Cerrar"));

    auto* g = new QGridLayout;
    Titulos(p, g, QStringLiteral(" Etiquetas Articulos "));
    Fila(g, 1, QStringLiteral("Articulos"), TArticuloD, TArticuloH);
    Fila(g, 2, QStringLiteral("Familias"), TFamiliaD, TFamiliaH);
    Fila(g, 3, QStringLiteral("Referencias"), TReferenciaD, TReferenciaH);
    Fila(g, 4, QStringLiteral("Proveedores"), TProveedorD, TProveedorH);
    Fila(g, 5, QStringLiteral("Ubicación"), TUbicacionD, TUbicacionH);
    Fila(g, 6, QStringLiteral("Talla/Color"), TTalla, TColor);
    // Fila puts the row title at column 0; it is kept so it can be hidden together with the size
    // and colour fields.
    etiquetaTalla_ = qobject_cast<QLabel*>(g->itemAtPosition(6, 0)->widget());
    Fila(g, 7, QStringLiteral("Numero Etiquetas"), CNumeroEtiqueta);
    Fila(g, 8, QStringLiteral("Formato"), CFormatoEtiquetaArticulo);
    Fila(g, 9, QStringLiteral("Orden"), COrdenEtiquetaArticulo);
    MontaPagina(p, g, BProcesarEtiqueta, BCerrarEtiqueta);

    // Size and colour only in the textile trade; their place stays blank otherwise.
    const bool textil = FuncionesTexto::EsSi(OpModulos().TextilTX);
    for (QWidget* w : {static_cast<QWidget*>(TTalla), static_cast<QWidget*>(TColor),
                       static_cast<QWidget*>(etiquetaTalla_)}) {
        // Retaining size when hidden keeps the grid's space, so the rows below do not move up
        // outside the textile trade.
        QSizePolicy sp = w->sizePolicy();
        sp.setRetainSizeWhenHidden(true);
        w->setSizePolicy(sp);
        w->setVisible(textil);
    }

    // Each bound's look-up passes both bounds and the field that asked, so the search helper can
    // fill the pair.
    TArticuloD->AlBuscar = [this](QObject*) { BuscaArticulo(Ventanas, TArticuloD, TArticuloH, TArticuloD); };
    TArticuloH->AlBuscar = [this](QObject*) { BuscaArticulo(Ventanas, TArticuloD, TArticuloH, TArticuloH); };
    TProveedorD->AlBuscar = [this](QObject*) { BuscaProveedor(Ventanas, TProveedorD, TProveedorH, TProveedorD); };
    TProveedorH->AlBuscar = [this](QObject*) { BuscaProveedor(Ventanas, TProveedorD, TProveedorH, TProveedorH); };
    TColor->AlBuscar = [this](QObject*) { BuscaColor(); };
    TUbicacionH->AlBuscar = [this](QObject*) { BuscaColor(); };
    // On leaving the colour field, an empty upper location is filled with nineteen 'Z' so the
    // range reaches its top.
    TColor->OnExit = [this](QObject*) { TColorExit(); };
    connect(BProcesarEtiqueta, &QPushButton::clicked, this, [this] { ImprimeEtiquetasArticulos(); });
    connect(BCerrarEtiqueta, &QPushButton::clicked, this, [this] { Cierra(); });
    return p;
}

QWidget* PaginasEtiquetas::CreaClientes() {
    auto* p = new QWidget;
    p->setObjectName(QStringLiteral("TEtiquetasClientes"));
    TClienteD = Campo(p, "TClienteD", tpCliProInt, 110, tpDesde, false);
    TClienteH = Campo(p, "TClienteH", tpCliProInt, 110, tpHasta, false);
    TFechaAltaD = Campo(p, "TFechaAltaD", tpFecha6, 90, tpDesde, false);
    TFechaAltaH = Campo(p, "TFechaAltaH", tpFecha6, 90, tpHasta, false);
    EFiltro = Campo(p, "EFiltro", tpSinPicture, 160, tpSinPeticion, true, 20);
    // The tile trade has no customer label designs to choose.
    CFormato = Combo(p, "CFormato", FuncionesTexto::EsSi(OpVentas().AzulejoCV) ? QStringList() : Numeros(1, 9));
    CCampoFiltro = Combo(p, "CCampoFiltro",
                         {QString(), QStringLiteral("Observación 1"), QStringLiteral("Observación 2"),
                          QStringLiteral("Observación 3"), QStringLiteral("Observación 4")});
    BProcesarClientes = BotonFormulario(p, "BProcesarClientes", QStringLiteral("Procesar"));
    BCerrarClientes = BotonFormulario(p, "BCerrarClientes", QStringLiteral("&Cerrar"));
    auto* g = new QGridLayout;
    Titulos(p, g, QStringLiteral(" Etiquetas Clientes "));
    Fila(g, 1, QStringLiteral("Clientes"), TClienteD, TClienteH);
    Fila(g, 2, QStringLiteral("Fechas"), TFechaAltaD, TFechaAltaH);
    Fila(g, 3, QStringLiteral("Formato"), CFormato);
    Fila(g, 4, QStringLiteral("Campo Filtro"), CCampoFiltro);
    Fila(g, 5, QStringLiteral("Filtro"), EFiltro);
    MontaPagina(p, g, BProcesarClientes, BCerrarClientes);
    const bool textil = FuncionesTexto::EsSi(OpModulos().TextilTX);
    // The date bounds are editable only in the textile trade; they still feed FiltroClientes
    // whatever their state.
    TFechaAltaD->setEnabled(textil);
    TFechaAltaH->setEnabled(textil);
    TClienteD->AlBuscar = [this](QObject*) { BuscaCliente(Ventanas, TClienteD, TClienteH, TClienteD); };
    TClienteH->AlBuscar = [this](QObject*) { BuscaCliente(Ventanas, TClienteD, TClienteH, TClienteH); };
    // The date and filter fields' look-ups open the customer search and fill the customer bounds.
    TFechaAltaD->AlBuscar = [this](QObject*) { BuscaCliente(Ventanas, TClienteD, TClienteH, TClienteD); };
    TFechaAltaH->AlBuscar = [this](QObject*) { BuscaCliente(Ventanas, TClienteD, TClienteH, TClienteH); };
    EFiltro->AlBuscar = [this](QObject*) { BuscaCliente(Ventanas, TClienteD, TClienteH, TClienteD); };
    connect(BProcesarClientes, &QPushButton::clicked, this, [this] { ImprimeEtiquetasClientes(); });
    connect(BCerrarClientes, &QPushButton::clicked, this, [this] { Cierra(); });
    return p;
}

QWidget* PaginasEtiquetas::CreaClinicas() {
    auto* p = new QWidget;
    p->setObjectName(QStringLiteral("TabEtiquetasClinicas"));
    PClinicaD = Campo(p, "PClinicaD", tpSinPicture, 160, tpDesde, false, 20);
    PClinicaH = Campo(p, "PClinicaH", tpSinPicture, 160, tpHasta, false, 20);
    PFormato = Combo(p, "PFormato", Numeros(1, 9));
    PCopias = Combo(p, "PCopias",
                    {QStringLiteral("1"), QStringLiteral("5"), QStringLiteral("10"), QStringLiteral("25"),
                     QStringLiteral("50"), QStringLiteral("100"), QStringLiteral("250"), QStringLiteral("500"),
                     QStringLiteral("1000")});
    BProcesarEtiquetasClinicas = BotonFormulario(p, "BProcesarEtiquetasClinicas", QStringLiteral("Procesar"));
    BCancelarEtiquetasClinicas = BotonFormulario(p, "BCancelarEtiquetasClinicas", QStringLiteral("&Cerrar"));
    auto* g = new QGridLayout;
    Titulos(p, g, QStringLiteral(" Etiquetas Clínicas "));
    Fila(g, 1, QStringLiteral("Clínicas"), PClinicaD, PClinicaH);
    Fila(g, 2, QStringLiteral("Formato"), PFormato);
    Fila(g, 3, QStringLiteral("Copias"), PCopias);
    MontaPagina(p, g, BProcesarEtiquetasClinicas, BCancelarEtiquetasClinicas);
    PClinicaD->AlBuscar = [this](QObject*) { BuscaClinica(); };
    connect(BProcesarEtiquetasClinicas, &QPushButton::clicked, this, [this] { ImprimeEtiquetasClinicas(); });
    connect(BCancelarEtiquetasClinicas, &QPushButton::clicked, this, [this] { Cierra(); });
    return p;
}

void PaginasEtiquetas::Cierra() {
    // A dialog form is rejected, so its exec returns as cancelled; any other form is closed; a
    // destroyed form is left alone.
    if (auto* d = qobject_cast<QDialog*>(formulario_))
        d->reject();
    else if (formulario_)
        formulario_->close();
}

void PaginasEtiquetas::BuscaColor() {
    // Without a search window nothing happens; a failing search is logged and swallowed, and a
    // search with no result leaves the colour untouched.
    if (!Ventanas.AbreBusqueda) return;
    try {
        PeticionBusqueda p;
        p.TipoBusqueda = kBusquedaColores;
        if (const auto r = Ventanas.AbreBusqueda(p)) TColor->setText(r->ColorBusqueda);
    } catch (const std::exception& e) {
        qCWarning(lcStock, "Búsqueda de colores sin acabar: %s", e.what());
    }
}

void PaginasEtiquetas::BuscaClinica() {
    if (!Ventanas.AbreBusqueda) return;
    try {
        PeticionBusqueda p;
        p.TipoBusqueda = kBusquedaClinicas;
        // Seeded from the lower clinic; the chosen clinic fills both bounds, making a
        // single-clinic range.
        p.CodigoBusqueda = T(PClinicaD);
        if (const auto r = Ventanas.AbreBusqueda(p)) {
            PClinicaD->setText(r->ClinicaBusqueda);
            PClinicaH->setText(r->ClinicaBusqueda);
        }
    } catch (const std::exception& e) {
        qCWarning(lcStock, "Búsqueda de clínicas sin acabar: %s", e.what());
    }
}

void PaginasEtiquetas::TColorExit() {
    if (T(TUbicacionH).isEmpty()) TUbicacionH->setText(QString(19, QLatin1Char('Z')));
}

EtiquetasStock::TFiltroArticulos PaginasEtiquetas::FiltroArticulos() const {
    EtiquetasStock::TFiltroArticulos f;
    f.ArticuloD = T(TArticuloD);
    f.ArticuloH = T(TArticuloH);
    f.FamiliaD = T(TFamiliaD);
    f.FamiliaH = T(TFamiliaH);
    f.ReferenciaD = T(TReferenciaD);
    f.ReferenciaH = T(TReferenciaH);
    f.ProveedorD = T(TProveedorD);
    f.ProveedorH = T(TProveedorH);
    f.UbicacionD = T(TUbicacionD);
    f.UbicacionH = T(TUbicacionH);
    f.Talla = T(TTalla);
    f.Color = T(TColor);
    f.Orden = COrdenEtiquetaArticulo->currentText();
    // The textile flag is read from the options at each call, not kept from page creation.
    f.Textil = FuncionesTexto::EsSi(OpModulos().TextilTX);
    return f;
}

EtiquetasStock::TFiltroClientes PaginasEtiquetas::FiltroClientes() const {
    EtiquetasStock::TFiltroClientes f;
    f.ClienteD = T(TClienteD);
    f.ClienteH = T(TClienteH);
    f.FechaAltaD = T(TFechaAltaD);
    f.FechaAltaH = T(TFechaAltaH);
    f.CampoFiltro = CCampoFiltro->currentText();
    f.Filtro = T(EFiltro);
    f.Textil = FuncionesTexto::EsSi(OpModulos().TextilTX);
    return f;
}

void PaginasEtiquetas::Imprime(const QString& Genero, const QString& Formato, quint8 Tipo,
                               const std::function<void(TIBDataGet&)>& Abre, bool Articulos) {
    TDMFactu& f = DMFactu();
    TIBReportEtiGet r;
    // A4 and the printer are only the starting output; EligeSalidaEtiquetas may change them before
    // printing.
    r.PapelImpresora = piA4;
    r.TipoSalida = tsImpresora;
    bool existe = false;
    // No design number to choose (the tile trade's customers) is no design either.
    if (!Formato.trimmed().isEmpty())
        f.CargaDisenoEtiqueta(Genero, static_cast<qint16>(FuncionesTexto::TextoToEntero(Formato)), Tipo, r, existe);
    if (!existe) {
        core::mensaje(core::TipoMensaje::Aviso, EtiquetasStock::kConfigureDiseno);
        return;
    }
    // The dataset is opened before the report's source is bound to it, so the callbacks below read
    // the rows of this print.
    Abre(f.FEtiquetas);
    FuenteDatos fuente;
    fuente.setDataSet(&f.FEtiquetas);
    r.TablaEtiqueta = &fuente;
    TIBDataGet* datos = &f.FEtiquetas;
    if (Articulos) {
        const QString eleccion = CNumeroEtiqueta->currentText();
        // Per label record, the COPIAS field is read as a number, with a missing or null field
        // counting as 0, and combined with the count chosen on the page. The choice is copied when
        // printing starts, so later combo changes do not affect it.
        r.AlCargarNumeroCopias = [datos, eleccion](TIBReportEtiGet& e) {
            const fb::Field* c = datos->findField(QStringLiteral("COPIAS"));
            const double copias = c && !c->isNull() ? c->asFloat() : 0;
            e.PonCopias(static_cast<qint16>(EtiquetasStock::CopiasArticulo(eleccion, copias)));
        };
        r.AlPintarCampo = [](TIBReportEtiGet&, const QString& campo, QString& valor) {
            valor = EtiquetasStock::CampoEtiqueta(campo, valor);
        };
    } else {
        // Customer and clinic labels both take their count from the clinic page's PCopias,
        // together with whether the edition is complete.
        const bool completa = TAp().EdicionCompleta != 0;
        const QString copias = PCopias->currentText();
        r.AlCargarNumeroCopias = [completa, copias](TIBReportEtiGet& e) {
            e.PonCopias(static_cast<qint16>(EtiquetasStock::CopiasCliente(completa, copias)));
        };
    }
    // Without a chooser, or on a cancelled choice, nothing prints and FEtiquetas stays as opened.
    if (!EligeSalidaEtiquetas || !EligeSalidaEtiquetas(r)) return;
    // Rewound so printing starts at the first record, whatever position the dataset is in.
    f.FEtiquetas.first();
    r.Imprime();
}

void PaginasEtiquetas::ImprimeEtiquetasArticulos() {
    shell::EjecutaComando(lcStock, "ImprimeEtiquetasArticulos", [this] {
        // Article labels use the "Compras" design genre, the article type and the per-record
        // copies.
        Imprime(
            QStringLiteral("Compras"), CFormatoEtiquetaArticulo->currentText(), EtiquetasStock::kTipoArticulo,
            [this](TIBDataGet& d) {
                EtiquetasStock::Abre(d, EtiquetasStock::SentenciaArticulos(DMFactu(), FiltroArticulos()));
            },
            true);
    });
}

void PaginasEtiquetas::ImprimeEtiquetasClientes() {
    shell::EjecutaComando(lcStock, "ImprimeEtiquetasClientes", [this] {
        Imprime(
            QStringLiteral("Ventas"), CFormato->currentText(), EtiquetasStock::kTipoCliente,
            [this](TIBDataGet& d) {
                EtiquetasStock::Abre(d, EtiquetasStock::SentenciaClientes(DMFactu(), FiltroClientes()));
            },
            false);
    });
}

void PaginasEtiquetas::ImprimeEtiquetasClinicas() {
    shell::EjecutaComando(lcStock, "ImprimeEtiquetasClinicas", [this] {
        // Clinic labels share the customers' genre and type, and differ only in their format and
        // their sentence over the clinic range.
        Imprime(
            QStringLiteral("Ventas"), PFormato->currentText(), EtiquetasStock::kTipoCliente,
            [this](TIBDataGet& d) {
                EtiquetasStock::Abre(d, EtiquetasStock::SentenciaClinicas(DMFactu(), T(PClinicaD), T(PClinicaH)));
            },
            false);
    });
}
