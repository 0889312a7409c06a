/*
 * Dialog for stock transfers between warehouses, held in lineas_ as a vector of TLineaTraspase and
 * shown in a RejillaMovimientos grid through LineasRejilla. Each load reads from TraspasesStock,
 * replaces lineas_ and redraws through Muestra. The grid calls back for field checks, row saves
 * and deletes, which use MovimientosStock lookups and the Buscador hook. After a save, the row is
 * replaced both in lineas_ and in the grid. Every server call runs as a named shell command.
 */
#include "ClienteServidor/Facturacion/stock/THTRASPASES.h"
#include "ClienteServidor/Facturacion/shell/ComandoUsuario.h"
#include "ClienteServidor/Facturacion/stock/RegistroStock.h"

#include <QAction>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QVBoxLayout>
#include <algorithm>

#include "ClienteServidor/Facturacion/busqueda/THBUSCARGENERAL.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesModulos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/negocio/stock/MovimientosStock.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "ClienteServidor/Facturacion/stock/LineasRejilla.h"
#include "ClienteServidor/Facturacion/stock/RejillaMovimientos.h"
#include "ClienteServidor/Facturacion/stock/TextosStock.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/print/IBQReportGet.h"
#include "IBObjetos/ui/CursorEspera.h"
#include "IBObjetos/ui/TIBMenuCombo.h"
#include "IBObjetos/ui/TIBNavegador.h"

namespace {

using core::Botones;
using core::Respuesta;
using core::TipoMensaje;
using namespace TextosStock;

// Options are text; only an exact "Si" after trimming counts as on.
bool Si(const QString& t) { return t.trimmed() == QLatin1String("Si"); }
// Size and colour are split out of an article code only when both textile options are on.
bool Textil() { return Si(OpModulos().TextilTX) && Si(OpModulos().CodigoTallasColoresTX); }

// The order must match the eleven columns given to PonColumnas.
QStringList Textos(const TLineaTraspase& l) {
    return {l.Traspase,       DiaMes(l.FechaTraspase), l.Articulo,           l.Denominacion,      l.Talla, l.Color,
            Entero(l.Origen), Entero(l.Destino),       Cantidad(l.Unidades), Entero(l.UpUsuario), l.Parada};
}

}  // namespace

THTRASPASES::THTRASPASES(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("HTraspases"));
    setWindowTitle(QStringLiteral("Mantenimiento Traspases"));
    Buscador = [this](const PeticionBusqueda& p) { return THBUSCARGENERAL::Busca(p, this); };
    // EligeSalida is passed to the print as the output chooser.
    EligeSalida = LineasRejilla::EligeSalida;

    NTraspases = new TIBNavegador(this);
    NTraspases->setObjectName(QStringLiteral("NTraspases"));
    MCTraspases = new TIBMenuCombo(this);
    MCTraspases->setObjectName(QStringLiteral("MCTraspases"));
    MCTraspases->Etiqueta = QStringLiteral("&Menu Traspases");
    auto* aTraspases = new QAction(QStringLiteral("Traspases"), this);
    auto* aMover = new QAction(QStringLiteral("Mover Almacenes al 1"), this);
    addAction(aTraspases);
    addAction(aMover);
    MCTraspases->ActionList = this;
    MCTraspases->Items = QStringList{aTraspases->text(), aMover->text()};
    connect(aTraspases, &QAction::triggered, this, [this] {
        CargaTraspases();
        BTraspases->setFocus();
    });
    connect(aMover, &QAction::triggered, this, [this] { MueveAlmacenesAl1(); });

    BTraspases = new RejillaMovimientos(this);
    BTraspases->setObjectName(QStringLiteral("BTraspases"));
    BTraspases->PonColumnas({{"TRASPASE", "Trasp.", 60},
                             {"FECHATRASPASE", "Fecha", 50},
                             {"ARTICULO", "Articulo", 110},
                             {"DENOMINACION", QStringLiteral("Denominación"), 260, false},
                             {"TALLA", "Talla", 45},
                             {"COLOR", "Color", 55},
                             {"ORIGEN", "O", 30},
                             {"DESTINO", "D", 30},
                             {"UNIDADES", "Unid.", 70},
                             {"UPUSUARIO", "Op.", 40},
                             {"PARADA", "*", 20}});
    // An insert clears EsProducto so a previous article's product flag does not reach the next
    // save.
    BTraspases->AlValidarCampo = [this](int f, const QString& c, QString& t) { return ValidaCampo(f, c, t); };
    BTraspases->AlGrabarFila = [this](int f, bool n) { return GrabaFila(f, n); };
    BTraspases->AlBorrar = [this](const QList<int>& f) { BorraFilas(f); };
    BTraspases->AlInsertar = [this](int) { EsProducto = false; };
    // The panel names follow the current row.
    connect(BTraspases, &QTableWidget::currentCellChanged, this, [this](int f) { MuestraNombres(f); });

    ENombreOrigen = new QLineEdit(this);
    ENombreOrigen->setObjectName(QStringLiteral("ENombreOrigen"));
    ENombreOrigen->setReadOnly(true);
    ENombreDestino = new QLineEdit(this);
    ENombreDestino->setObjectName(QStringLiteral("ENombreDestino"));
    ENombreDestino->setReadOnly(true);

    auto* arriba = new QHBoxLayout;
    arriba->addWidget(NTraspases);
    arriba->addStretch();
    arriba->addWidget(MCTraspases);
    auto* abajo = new QFormLayout;
    abajo->addRow(QStringLiteral("Origen"), ENombreOrigen);
    abajo->addRow(QStringLiteral("Destino"), ENombreDestino);
    auto* raiz = new QVBoxLayout(this);
    raiz->addLayout(arriba);
    raiz->addWidget(BTraspases, 1);
    raiz->addLayout(abajo);
    resize(1000, 560);

    // Reads with an empty number, unlike CargaTraspases, and leaves the cursor on row 0 instead of
    // the last row Muestra chooses.
    NTraspases->AlPrimero = [this](QObject*) {
        if (BTraspases->EnEdicion()) return;
        shell::EjecutaComando(lcStock, "Primero", [this] {
            lineas_ = TraspasesStock::DelPrograma().Lee(QString(), false, TAp().Periodo);
            Muestra();
            if (BTraspases->rowCount() > 0) BTraspases->setCurrentCell(0, 0);
            return true;
        });
    };
    // Forgets the searched number, so the reload reads the latest transfers.
    NTraspases->AlUltimo = [this](QObject*) {
        if (BTraspases->EnEdicion()) return;
        TraspaseBusqueda.clear();
        CargaTraspases();
    };
    NTraspases->AlAnterior = [this](QObject*) {
        // Previous and next only move within the rows loaded, with no read, and not while a row is
        // typed.
        if (!BTraspases->EnEdicion() && BTraspases->currentRow() > 0)
            BTraspases->setCurrentCell(BTraspases->currentRow() - 1, std::max(0, BTraspases->currentColumn()));
    };
    NTraspases->AlSiguiente = [this](QObject*) {
        if (!BTraspases->EnEdicion() && BTraspases->currentRow() + 1 < BTraspases->rowCount())
            BTraspases->setCurrentCell(BTraspases->currentRow() + 1, std::max(0, BTraspases->currentColumn()));
    };
    NTraspases->AlInsertar = [this](QObject*) { BTraspases->InsertaLinea(); };
    NTraspases->AlEditar = [](QObject*) {};
    NTraspases->AlBorrar = [this](QObject*) {
        if (!BTraspases->EnEdicion()) BorraFilas(BTraspases->FilasSeleccionadas());
    };
    NTraspases->AlBuscar = [this](QObject*) { BuscaTraspase(); };
    NTraspases->AlImprimir = [this](QObject*) { Imprime(); };
    // Undoing a filter and refreshing both reload with the current TraspaseBusqueda.
    NTraspases->AlDesHacerFiltro = [this](QObject*) { CargaTraspases(); };
    NTraspases->AlRefrescar = [this](QObject*) { CargaTraspases(); };
    NTraspases->Loaded();
    NTraspases->VistaPreviaTeclas(this);

    // FormCreate: the size and colour columns only for the textile trade.
    const bool textil = Si(OpModulos().TextilTX);
    BTraspases->OcultaColumna(QStringLiteral("TALLA"), !textil);
    BTraspases->OcultaColumna(QStringLiteral("COLOR"), !textil);
    // The first load comes after the columns are set up and hidden.
    CargaTraspases();
    BTraspases->setFocus();
}

std::optional<ResultadoBusqueda> THTRASPASES::Busca(quint8 Tipo, const QString& Inicio) {
    // Without a Buscador hook, every search behaves as a cancel.
    if (!Buscador) return std::nullopt;
    PeticionBusqueda p;
    p.TipoBusqueda = Tipo;
    p.CodigoBusqueda = Inicio;
    return Buscador(p);
}

void THTRASPASES::Muestra() {
    // The cursor goes to the last line and the panel names follow it. With no lines,
    // MuestraNombres gets whatever row the grid reports and clears the names.
    LineasRejilla::Muestra(*BTraspases, lineas_, Textos);
    if (!lineas_.empty()) BTraspases->setCurrentCell(int(lineas_.size()) - 1, 0);
    MuestraNombres(BTraspases->currentRow());
}

void THTRASPASES::MuestraNombres(int Fila) {
    // Any row outside lineas_, such as -1 when the grid has none, empties both names.
    const bool hay = Fila >= 0 && Fila < int(lineas_.size());
    ENombreOrigen->setText(hay ? lineas_[size_t(Fila)].NombreOrigen : QString());
    ENombreDestino->setText(hay ? lineas_[size_t(Fila)].NombreDestino : QString());
}

void THTRASPASES::CargaTraspases() {
    // A line being typed is cancelled before the read replaces lineas_. With no searched number
    // the read passes a limit of 100; with one it passes 0 and puts the cursor on the first row,
    // where Muestra had left the last.
    if (BTraspases->EnEdicion()) BTraspases->CancelaEdicion();
    // A failed load keeps what the grid had.
    shell::EjecutaComando(lcStock, "CargaTraspases", [this] {
        lineas_ = TraspasesStock::DelPrograma().Lee(TraspaseBusqueda, false, TAp().Periodo,
                                                    TraspaseBusqueda.isEmpty() ? 100 : 0);
        Muestra();
        if (!TraspaseBusqueda.isEmpty() && BTraspases->rowCount() > 0) BTraspases->setCurrentCell(0, 0);
        return true;
    });
}

void THTRASPASES::CargaTraspase() {
    // Reads TraspaseBusqueda with the flag set to true; unlike CargaTraspases, no edit is
    // cancelled first.
    shell::EjecutaComando(lcStock, "CargaTraspase", [this] {
        lineas_ = TraspasesStock::DelPrograma().Lee(TraspaseBusqueda, true, TAp().Periodo);
        Muestra();
        return true;
    });
}

void THTRASPASES::BuscaTraspase() {
    if (BTraspases->EnEdicion()) {
        // While typing, the search of the colour column.
        if (BTraspases->Campo(BTraspases->currentColumn()) == QLatin1String("COLOR")) {
            QString t;
            if (ValidaColor(BTraspases->FilaEditada(), t)) BTraspases->PonTexto(BTraspases->FilaEditada(), "COLOR", t);
        }
        return;
    }
    // Outside typing, the chosen transfer becomes TraspaseBusqueda and the list is read from it. A
    // cancel keeps the list.
    const auto r = Busca(24);
    if (!r) return;
    TraspaseBusqueda = r->TraspaseBusqueda;
    CargaTraspases();
}

TLineaTraspase THTRASPASES::LineaDeFila(int f) const {
    // Starts from the stored line for the row, so fields with no column keep their values. Each
    // column then overwrites its field with trimmed grid text: dates lose their slashes, Parada
    // keeps one character, and an empty period takes the current one.
    TLineaTraspase l = LineasRejilla::Linea(lineas_, f);
    auto t = [this, f](const char* c) { return BTraspases->Texto(f, QLatin1String(c)).trimmed(); };
    l.Traspase = t("TRASPASE");
    l.FechaTraspase = SinBarras(t("FECHATRASPASE"));
    l.Articulo = t("ARTICULO");
    l.Denominacion = t("DENOMINACION");
    l.Talla = t("TALLA");
    l.Color = t("COLOR");
    l.Origen = FuncionesTexto::TextoToEntero(t("ORIGEN"));
    l.Destino = FuncionesTexto::TextoToEntero(t("DESTINO"));
    l.Unidades = LeeCantidad(t("UNIDADES"));
    l.UpUsuario = FuncionesTexto::TextoToEntero(t("UPUSUARIO"));
    l.Parada = t("PARADA").left(1);
    if (l.Periodo.isEmpty()) l.Periodo = TAp().Periodo;
    return l;
}

bool THTRASPASES::ValidaCampo(int Fila, const QString& Campo, QString& Texto) {
    bool vale = true;
    // One command covers every field, and both the field's result and the command's success must
    // be true. The number and the date are rewritten in place and always accepted, and fields with
    // no case pass unchanged.
    const bool hecho = shell::EjecutaComando(lcStock, "ValidaCampo", [&] {
        if (Campo == QLatin1String("TRASPASE"))
            Texto = MovimientosStock::Consultas::DelPrograma().ResuelveNumero(MovimientosStock::Documento::Traspase,
                                                                              Texto, TAp().Periodo);
        else if (Campo == QLatin1String("FECHATRASPASE"))
            Texto = DiaMes(Texto);
        else if (Campo == QLatin1String("ARTICULO"))
            vale = ValidaArticulo(Fila, Texto);
        else if (Campo == QLatin1String("UPUSUARIO"))
            vale = ValidaOperario(Fila, Texto);
        else if (Campo == QLatin1String("ORIGEN") || Campo == QLatin1String("DESTINO"))
            vale = ValidaAlmacen(Fila, Campo, Texto);
        else if (Campo == QLatin1String("COLOR"))
            vale = ValidaColor(Fila, Texto);
        return true;
    });
    return hecho && vale;
}

bool THTRASPASES::ValidaArticulo(int Fila, QString& Texto) {
    QString codigo = Texto.trimmed();
    if (!codigo.isEmpty()) {
        // In the textile trade a typed code may carry size and colour. When PartidoTextil splits
        // it using the lengths from the options, these go to their columns and only the article
        // part is looked up.
        if (Textil()) {
            const MovimientosStock::TCodigoTextil p =
                MovimientosStock::PartidoTextil(codigo, QString(OpModulos().CodigoTX).toInt(),
                                                QString(OpModulos().TallaTX).toInt(),
                                                QString(OpModulos().ColorTX).toInt());
            if (p.Partido) {
                BTraspases->PonTexto(Fila, QStringLiteral("TALLA"), p.Talla);
                BTraspases->PonTexto(Fila, QStringLiteral("COLOR"), p.Color);
                codigo = p.Articulo;
            }
        }
    } else {
        // An empty code opens the article search; a cancel or an empty choice refuses the field.
        const auto r = Busca(2);
        codigo = r ? QString(r->CodigoBusqueda).trimmed() : QString();
        if (codigo.isEmpty()) return false;
    }
    const MovimientosStock::TArticuloStock a = MovimientosStock::Consultas::DelPrograma().BuscaArticulo(codigo, true);
    if (!a.Encontrado) {
        core::mensaje(TipoMensaje::Error, TraspasesStock::kCodigoNoExiste);
        return false;
    }
    // GrabaFila reads and clears EsProducto.
    EsProducto = a.Producto;
    // A bar code gives way to the article's own code.
    Texto = a.Codigo;
    BTraspases->PonTexto(Fila, QStringLiteral("DENOMINACION"), a.Denominacion);
    // On a new textile row with size and colour filled, focus moves to the colour column. The move
    // is queued, so it runs after the current validation has finished.
    if (Textil() && BTraspases->FilaNueva() && !BTraspases->Texto(Fila, "TALLA").isEmpty() &&
        !BTraspases->Texto(Fila, "COLOR").isEmpty()) {
        const int c = BTraspases->Columna(QStringLiteral("COLOR"));
        QMetaObject::invokeMethod(
            this, [this, Fila, c] { BTraspases->setCurrentCell(Fila, c); }, Qt::QueuedConnection);
    }
    return true;
}

bool THTRASPASES::ValidaOperario(int, QString& Texto) {
    qint32 operario = FuncionesTexto::TextoToEntero(Texto);
    // A value of 0 opens the search, which takes the operator from the chosen account. The
    // operator, typed or found, must exist and is written back as a plain number.
    if (operario == 0) {
        const auto r = Busca(44);
        operario = r ? MovimientosStock::OperarioDeCuenta(r->CuentaBusqueda) : 0;
        if (operario == 0) {
            core::mensaje(TipoMensaje::Aviso, TraspasesStock::kOperarioNoValido);
            return false;
        }
    }
    if (!MovimientosStock::Consultas::DelPrograma().ExisteOperario(operario)) {
        core::mensaje(TipoMensaje::Aviso, TraspasesStock::kOperarioNoValido);
        return false;
    }
    Texto = QString::number(operario);
    return true;
}

bool THTRASPASES::ValidaAlmacen(int, const QString&, QString& Texto) {
    qint32 almacen = FuncionesTexto::TextoToEntero(Texto);
    // Origen and Destino share this check. A value of 0 opens the warehouse search, and the result
    // must exist and is written back as a number.
    if (almacen == 0) {
        const auto r = Busca(9);
        almacen = r ? r->EnteroBusqueda : 0;
        if (almacen == 0) {
            core::mensaje(TipoMensaje::Aviso, TraspasesStock::kAlmacenNoValido);
            return false;
        }
    }
    if (!MovimientosStock::Consultas::DelPrograma().ExisteAlmacen(almacen)) {
        core::mensaje(TipoMensaje::Aviso, TraspasesStock::kAlmacenNoValido);
        return false;
    }
    Texto = QString::number(almacen);
    return true;
}

bool THTRASPASES::ValidaColor(int, QString& Texto) {
    // An empty colour opens the search. Whatever text results, typed or chosen, must exist as a
    // colour.
    if (Texto.trimmed().isEmpty()) {
        const auto r = Busca(34);
        if (r) Texto = QString(r->ColorBusqueda).trimmed();
    }
    if (!MovimientosStock::Consultas::DelPrograma().ExisteColor(Texto)) {
        core::mensaje(TipoMensaje::Aviso, TraspasesStock::kColorNoCorrecto);
        return false;
    }
    return true;
}

bool THTRASPASES::GrabaFila(int Fila, bool Nueva) {
    TLineaTraspase l = LineaDeFila(Fila);
    // A non-empty message from Valida refuses the line and keeps the row as typed.
    if (const QString m = TraspasesStock::Valida(l); !m.isEmpty()) {
        core::mensaje(TipoMensaje::Aviso, m);
        return false;
    }
    // A failed write returns false and leaves the row typed in the grid.
    if (!shell::EjecutaComando(lcStock, "GrabaTraspase", [&] {
            TraspasesStock::DelPrograma().Graba(l);
            return true;
        }))
        return false;
    // The names of the warehouses for the panel.
    shell::EjecutaComando(lcStock, "NombresAlmacenes", [&] {
        l.NombreOrigen = MovimientosStock::Consultas::DelPrograma().NombreAlmacen(l.Origen);
        l.NombreDestino = MovimientosStock::Consultas::DelPrograma().NombreAlmacen(l.Destino);
        return true;
    });
    // The saved line replaces row Fila in lineas_ and in the grid.
    LineasRejilla::PonLinea(*BTraspases, lineas_, Fila, l, Textos(l));
    MuestraNombres(Fila);
    // EsProducto is cleared before the question is asked. For a new product line, Ok develops it,
    // and when Desarrolla returns more than zero the whole transfer is read again.
    const bool producto = EsProducto;
    EsProducto = false;
    if (Nueva && producto &&
        core::mensaje(TipoMensaje::Confirmacion, TraspasesStock::kPreguntaProducto, Botones::OkCancel) ==
            Respuesta::Ok) {
        shell::EjecutaComando(lcStock, "DesarrollaProducto", [&] {
            if (TraspasesStock::DelPrograma().Desarrolla(l) > 0) {
                lineas_ = TraspasesStock::DelPrograma().Lee(l.Traspase, true, TAp().Periodo);
                Muestra();
            }
            return true;
        });
    }
    return true;
}

void THTRASPASES::BorraFilas(const QList<int>& Filas) {
    // LineasRejilla deletes the selected rows' keys through TraspasesStock::Borra under that
    // command name, then redraws with Muestra.
    LineasRejilla::BorraFilas<TLineaTraspase>(
        *BTraspases, lineas_, Filas, "BorraTraspases",
        [](const std::vector<qint64>& p) { TraspasesStock::DelPrograma().Borra(p); }, [this] { Muestra(); });
}

void THTRASPASES::Imprime() {
    if (BTraspases->EnEdicion()) return;
    const int f = BTraspases->currentRow();
    if (f < 0 || f >= int(lineas_.size())) return;
    const TLineaTraspase l = lineas_[size_t(f)];
    // The printed transfer becomes TraspaseBusqueda, so the reload after printing lists from it. A
    // line with no valid date prints with an empty date.
    TraspaseBusqueda = l.Traspase;
    shell::EjecutaComando(
        lcStock, "ImprimeTraspase",
        [&] {
            return TraspasesStock::DelPrograma().Imprime(l.Traspase,
                                                         l.Fecha.isValid()
                                                             ? l.Fecha.toString(QStringLiteral("dd/MM/yy"))
                                                             : QString(),
                                                         Si(OpVentas().DiscoCV), EligeSalida);
        },
        TraspasesStock::kErrorListando);
    CargaTraspases();
}

void THTRASPASES::MueveAlmacenesAl1() {
    if (BTraspases->EnEdicion()) return;
    // Two confirmations in a row, and either cancel stops. The move uses the warehouse count,
    // period and working date from TAp, and the list is reloaded afterwards.
    if (core::mensaje(TipoMensaje::Confirmacion, TraspasesStock::kPreguntaMover, Botones::OkCancel) != Respuesta::Ok)
        return;
    if (core::mensaje(TipoMensaje::Confirmacion, TraspasesStock::kPreguntaMoverVerdad, Botones::OkCancel) !=
        Respuesta::Ok)
        return;
    CursorEspera espera;
    shell::EjecutaComando(
        lcStock, "MueveAlmacenesAl1",
        [] {
            TraspasesStock::DelPrograma().MueveAlmacenesAl1(TAp().NumeroAlmacenes, TAp().Periodo, TAp().FechaTrabajo);
            return true;
        },
        TraspasesStock::kErrorMover);
    CargaTraspases();
}

void THTRASPASES::keyPressEvent(QKeyEvent* e) {
    // Alt while browsing goes to the process menu.
    if (e->key() == Qt::Key_Alt && !BTraspases->EnEdicion()) {
        MCTraspases->setFocus();
        return;
    }
    QDialog::keyPressEvent(e);
}

void THTRASPASES::reject() {
    // Esc while a line is typed throws the line away; Esc again closes.
    if (!LineasRejilla::CancelaEdicion(*BTraspases)) QDialog::reject();
}

void RegistraTHTRASPASES() {
    RegistroFormularios::instancia().RegistraForma<THTRASPASES>(QStringLiteral("THTRASPASES"));
}
