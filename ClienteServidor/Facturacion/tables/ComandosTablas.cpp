// Search, print and delete of the tables hub, and the bank code proposal.
#include "ClienteServidor/Facturacion/tables/ComandosTablas.h"

#include <QDialog>
#include <QLabel>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/SentenciaSQL.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/masters/AjustesFicha.h"
#include "ClienteServidor/Facturacion/masters/THCONSULTASComun.h"
#include "ClienteServidor/Facturacion/shell/ComandoUsuario.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "ClienteServidor/Facturacion/shell/THLISTADOTABLAS.h"
#include "ClienteServidor/Facturacion/tables/ComandosTablasComun.h"
#include "ClienteServidor/Facturacion/tables/RegistroTablas.h"
#include "ClienteServidor/Facturacion/tables/THTABLAS.h"
#include "IBObjetos/core/FuenteDatos.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/print/IBQReportGet.h"
#include "IBObjetos/print/TIBListador.h"
#include "IBObjetos/ui/TBuscar.h"
#include "IBObjetos/ui/THBuscar.h"
#include "IBObjetos/ui/TIBComboBox.h"
#include "IBObjetos/ui/TIBGridGet.h"
#include "IBObjetos/ui/TIBMenuCombo.h"
#include "IBObjetos/ui/TIBPaginaControlGet.h"

namespace af = AjustesFicha;
using namespace comandostablas;
using consultas::HayFila;
using consultas::PrimeraFila;
using consultas::TextoFila;

// Only a reference is kept, so the hub must outlive these commands; every command reaches pages,
// grids and modals through it.
ComandosTablas::ComandosTablas(THTABLAS& hub) : hub_(hub) {}

namespace {

// The search of a kind: the column its text starts from, the search kind, and whether the page is
// chosen again (rather than only reloaded) on OK.
struct Busqueda {
    int tipo;
    const char* columna;
    // Written to DMFactu().TipoBusqueda before the search card opens; it equals tipo except for
    // kind 44, which searches as kind 8.
    quint8 busqueda;
    bool muestra;
};

// Kinds absent here, other than 49, get no search, and Busca only re-enables the pages. Kind 37
// seeds its text from Matricula, all others from Denominacion.
const Busqueda kBusquedas[] = {
    {8, "Denominacion", 8, false},  {1, "Denominacion", 1, false},   {37, "Matricula", 37, true},
    {44, "Denominacion", 8, true},  {10, "Denominacion", 10, false}, {53, "Denominacion", 53, false},
    {21, "Denominacion", 21, true}, {74, "Denominacion", 74, true},  {41, "Denominacion", 41, true},
    {78, "Denominacion", 78, true},
};

struct Listado {
    int tipo;
    const char* titulo;
};

// The kinds listed through THLISTADOTABLAS, with the caption shown in it; kind 44 is listed by
// Imprime through its own form instead.
const Listado kListados[] = {
    {1, "Formas de Pago ..."},
    {10, "Listado Representantes ..."},
    {9, "Listado Almacenes ..."},
    {13, "Listado Usuarios ..."},
    {20, "Listado Centros Coste ..."},
    {21, "Listado Zonas Venta ..."},
    {22, "Listado Divisas ..."},
    {23, "Listado Agencias TTe ..."},
    {8, "Listado Cuentas ..."},
    {74, "Listado Lineas Produccion ..."},
    {31, "Listado Modelos ..."},
    {32, "Listado Formatos ..."},
    {34, "Listado Colores ..."},
    {33, "Listado Calidades ..."},
    {37, "Listado Vehiculos ..."},
    {86, "Listado Vehiculos ..."},
    {40, "Listado Maestro Cuentas ..."},
    {35, "Listado Conceptos ..."},
    {41, "Listado Gastos Autonomos ..."},
    {78, "Listado Formatos ..."},
    {80, "Listado Maestro Cuentas ..."},
};

// The pages reloaded after a print.
bool RecargaTrasListado(int tipo) {
    // Kind 44 is reloaded after TLREMUNERACIONES; kinds such as 31 to 35 and 78 are listed but not
    // reloaded.
    for (int t : {1, 10, 9, 13, 20, 21, 22, 23, 8, 74, 37, 86, 40, 41, 44, 80})
        if (t == tipo) return true;
    return false;
}

template <class T, std::size_t N>
const T* Entrada(const T (&tabla)[N], int tipo) {
    // A linear scan that returns the first entry of the kind, or nullptr when the table has none,
    // so a repeated kind never reaches its later entry.
    for (const T& e : tabla)
        if (e.tipo == tipo) return &e;
    return nullptr;
}

// Max( column ) of the rows naming the code, read in a transaction of its own that is rolled back.
bool Usado(const QString& consulta, const QString& parametro, qint32 codigo) {
    SentenciaSQL s;
    s << consulta;
    s.Parametro(parametro, fb::Value(static_cast<qint64>(codigo)));
    const std::vector<fb::Value> fila = PrimeraFila(s);
    // Max over rows equal to the code is null when no row names it and the code itself otherwise.
    // An empty result, a null or a 0 all count as unused, so code 0 is never in use.
    return !fila.empty() && !fila.front().isNull() && fila.front().asInteger() != 0;
}

}  // namespace

// ---- bank code proposal

QString ComandosTablas::PropuestaBanco(const QString& primero) {
    const QString codigo = primero.trimmed();
    // A blank code, such as the empty string UltimoBanco gives when no bank exists, starts the
    // series; otherwise SiguienteDocumentoSerie derives the next code from the trimmed one.
    if (codigo.isEmpty()) return QStringLiteral("572000001");
    return FuncionesTexto::SiguienteDocumentoSerie(codigo);
}

QString ComandosTablas::UltimoBanco() {
    // The highest code, so that the proposal follows every bank account already there.
    SentenciaSQL s;
    // Only codes beginning with 5720 are read, sorted descending so PrimeraFila takes the top one;
    // no match yields an empty string.
    s << QStringLiteral("select CodigoBanco from VBanco") << QStringLiteral(" where CodigoBanco starting with '5720'")
      << QStringLiteral(" order by CodigoBanco desc");
    const std::vector<fb::Value> fila = PrimeraFila(s);
    return fila.empty() ? QString() : fila.front().asString().trimmed();
}

bool ComandosTablas::RepresentanteEnUso(qint32 codigo) {
    // An agent or operator is in use once any sales header names it as Representante.
    return Usado(QStringLiteral("select Max( Representante ) from CabVentas\nwhere Representante = :InRepresentante"),
                 QStringLiteral("InRepresentante"), codigo);
}

bool ComandosTablas::GastoEnUso(qint32 codigo) {
    // An expense type is in use once any Autonomos row names it as Gasto.
    return Usado(QStringLiteral("select Max( Gasto ) from Autonomos\nwhere Gasto = :InGasto"),
                 QStringLiteral("InGasto"), codigo);
}

// ---- search

void ComandosTablas::Busca() {
    const int tipo = DMFactu().TipoConsulta;
    try {
        if (tipo == 49) {
            BuscaGraficos();
        } else if (const Busqueda* b = Entrada(kBusquedas, tipo)) {
            TIBDataGet* d = hub_.ConjuntoTipo(tipo);
            // The current row's value seeds the search box; with no dataset for the kind, the box
            // starts empty.
            const QString texto = d ? TextoFila(*d, QString::fromLatin1(b->columna)) : QString();
            DMFactu().TipoBusqueda = b->busqueda;
            const int r = hub_.AbreFicha(QStringLiteral("THBUSCARGENERAL"),
                                         [&](QDialog& f) { af::PonTexto(f, QStringLiteral("EBuscar"), texto); });
            // Only an accepted search moves the page; a cancelled one leaves it as it was.
            if (r == QDialog::Accepted) {
                if (b->muestra)
                    hub_.MuestraTipo(tipo);
                else
                    hub_.CargaTipo(tipo);
            }
        }
    } catch (const std::exception& e) {
        // The user's command: its failure is told here, once.
        qCWarning(lcTablas, "Búsqueda en Mantenimiento Tablas: %s", e.what());
        FuncionesTexto::MensajeError(QStringLiteral("Error en Tabla ..."));
    }
    // It sits after the catch, so the pages are enabled again whether the search finished, was
    // cancelled or threw.
    if (hub_.PTablas) hub_.PTablas->setEnabled(true);
}

void ComandosTablas::BuscaGraficos() {
    TBuscar b;
    b.BaseDatosBuscar = &DMFactu().DataFactu;
    QStringList select{QStringLiteral("select Primario, ClaseA as Carpeta, ClaseB as SubCarpeta, Descripcion as "
                                      "Grafico, Fecha, Usuario from Graficos"),
                       QStringLiteral(" where Primario <> 0 ")};
    // Without the mode combo the mode is empty, so no TipoGrafico filter is added and every
    // document kind is listed.
    const QString modo = hub_.CMTablas ? hub_.CMTablas->Lista()->currentText() : QString();
    if (modo == QLatin1String("Procesador Textos"))
        select << QStringLiteral("   and TipoGrafico = 'W' ");
    else if (modo == QLatin1String("Hojas Calculo"))
        select << QStringLiteral("   and TipoGrafico = 'X' ");
    else if (modo == QLatin1String("Vistas SQL"))
        select << QStringLiteral("   and TipoGrafico = 'Q' ");
    // The typed value is cut to its first 20 characters and matched anywhere in Descripcion with
    // Firebird's CONTAINING, which ignores case.
    select << QStringLiteral("   and Descripcion containing substring( :InValor1 from 1 for 20 )")
           << QStringLiteral(" order by ClaseA, ClaseB");
    b.Select1 = select;
    b.CamposBusqueda = QStringLiteral("Cualquiera");
    b.Columnas = QStringLiteral("Primario, Carpeta, SubCarpeta, Grafico, Fecha, Usuario");
    // Primario gets width 0: it stays in each row for the result but takes no room in the list.
    b.AnchosColumnas = QStringLiteral("0, 150, 150, 200, 200, 200");
    b.Titulo = QStringLiteral("BUSCAR GRAFICOS");
    THBuscar h(&hub_);
    h.PreparaLista(b);
    // The list opens on every document of the kind, as the Enter the search receives would.
    h.Busca();
    if (hub_.EjecutaModal(h) != QDialog::Accepted) return;
    h.DevuelveResultado(b);
    static const char* const kAcciones[] = {"Procesador Textos", "Hojas Calculo", "Vistas SQL"};
    // hub_.ModoGraficos 0, 1 and 2 pick the three action names in order; 3 or more falls back to
    // "Procesador Textos".
    hub_.EjecutaAccion(QString::fromLatin1(kAcciones[hub_.ModoGraficos < 3 ? hub_.ModoGraficos : 0]));
}

// ---- print

void ComandosTablas::Imprime() {
    // The listing runs inside a lambda, so shell::EjecutaComando runs it under the log category
    // and reports a thrown failure through AvisoTabla.
    const auto listado = [this] {
        const int tipo = DMFactu().TipoConsulta;
        switch (tipo) {
            // Kinds 17, 19, 18 and 12 are printed from their own screens: a notice is shown, and
            // the return also skips the reload at the end.
            case 17:
                FuncionesTexto::MensajeAviso(
                    QStringLiteral("Opción no Disponible. Impresión desde Pantalla Precios ..."));
                return;
            case 19:
                FuncionesTexto::MensajeAviso(
                    QStringLiteral("Opción no Disponible. Impresión desde Pantalla Referencias ..."));
                return;
            case 18:
                FuncionesTexto::MensajeAviso(
                    QStringLiteral("Opción no Disponible. Impresión desde Pantalla Periodicos ..."));
                return;
            case 12:
                FuncionesTexto::MensajeAviso(
                    QStringLiteral("Opción no Disponible. Impresión desde Pantalla Precios Mensajeria ..."));
                return;
            // Kind 44 opens TLREMUNERACIONES with its page's data source muted and no dataset to
            // guard, then goes on to the reload.
            case 44: AbreApagada(tipo, true, QStringLiteral("TLREMUNERACIONES"), nullptr, {}); break;
            default:
                if (const Listado* l = Entrada(kListados, tipo)) {
                    FuenteDatos* fuente = hub_.FuenteTipo(tipo);
                    // A kind whose page has no data source logs a warning and returns before any
                    // dialog or reload.
                    if (!fuente) {
                        qCWarning(lcTablas, "El hub no tiene la fuente de datos del tipo %d", tipo);
                        return;
                    }
                    // Only the expense types' page keeps its grid still while it is listed.
                    FuenteMuda muda(tipo == 41 ? fuente : nullptr);
                    THLISTADOTABLAS f(&hub_);
                    f.setWindowTitle(QStringLiteral("Listado Fichero y Tablas ..."));
                    f.Etiqueta->setText(QString::fromUtf8(l->titulo));
                    // The listing control and its printer share the page's data source, and the
                    // printer becomes the control's report before Loaded is called.
                    f.Listador->DataSource = fuente;
                    f.Listador->QReport = f.Impresor;
                    f.Impresor->DataSource = fuente;
                    f.Impresor->Empresa = TAp().NombreEmpresa;
                    f.Impresor->Periodo = TAp().Periodo;
                    f.Listador->Loaded();
                    hub_.EjecutaModal(f);
                }
                break;
        }
        // Kinds without a listing entry also reach this line, but only 44 among them is in the
        // reload list.
        if (RecargaTrasListado(tipo)) hub_.CargaTipo(tipo);
    };
    shell::EjecutaComando(lcTablas, "Listado en Mantenimiento Tablas", listado, AvisoTabla());
}

// ---- delete

void ComandosTablas::BorraSiLibre(int tipo, const QString& campo, const std::function<bool(qint32)>& enUso) {
    // With no grid, no dataset or no current row, nothing is deleted and nothing is shown.
    TIBGridGet* rejilla = hub_.RejillaTipo(tipo);
    if (!rejilla || !rejilla->DataSet()) return;
    fb::DataSet& d = *rejilla->DataSet();
    if (!HayFila(d)) return;
    // An empty enUso, as for kinds 15, 16, 44 and 8, skips the check and deletes at once.
    if (enUso) {
        // Every row the grid would delete is checked, not only the current one.
        QList<int> filas = rejilla->SelectedRows();
        if (filas.isEmpty()) filas << d.bookmark();
        // The current row is remembered so that walking the selection leaves the cursor where the
        // user had it.
        const int actual = d.bookmark();
        bool usado = false;
        for (int fila : filas) {
            if (d.bookmark() != fila) d.gotoBookmark(fila);
            // Each row's code is read from campo and turned into an integer; the first row found
            // in use stops the walk and blocks the whole delete.
            if (enUso(FuncionesTexto::TextoToEntero(TextoFila(d, campo)))) {
                usado = true;
                break;
            }
        }
        if (d.bookmark() != actual) d.gotoBookmark(actual);
        if (usado) {
            FuncionesTexto::MensajeAviso(QStringLiteral("Imposible Borrar ..."));
            return;
        }
    }
    rejilla->BorraRegistro();
}

void ComandosTablas::Borra() {
    const auto borrado = [this] {
        const int tipo = DMFactu().TipoConsulta;
        switch (tipo) {
            case 15:
            case 16:
            case 44:
            case 8: BorraSiLibre(tipo, QString(), {}); break;
            // Expense types are checked against Autonomos through the CodigoGasto column.
            case 41: BorraSiLibre(tipo, QStringLiteral("CodigoGasto"), &ComandosTablas::GastoEnUso); break;
            case 10:
            case 53:
                // Agents (10) and operators (53) share the CodigoRepresentantes column and the
                // sales-header check.
                BorraSiLibre(tipo, QStringLiteral("CodigoRepresentantes"), &ComandosTablas::RepresentanteEnUso);
                break;
            default:
                FuncionesTexto::MensajeAviso(QStringLiteral("Opción No Disponible ..., Modifique los Datos"));
                break;
        }
    };
    shell::EjecutaComando(lcTablas, "Borrado en Mantenimiento Tablas", borrado, AvisoTabla());
}
