/*
 * Carries out the menu routines that need no form of their own, each through the shared `TAp()`
 * record, the `dm_` data module and the caller's window `ventana_`. The semester switch flips the
 * period's half before applying the VAT change and puts the half back if that throws. The
 * working-date routine checks the user's right, then runs the date picker through the dispatch. It
 * writes the chosen date into `TAp().FechaTrabajo` and copies it, without slashes, into the
 * caller's string. The ship statistics read the plates from the sales headers and hand the
 * dispatch a preset for the tabular listing form. The remaining routines only show a notice.
 */
#include "ClienteServidor/Facturacion/shell/RutinasMenu.h"

#include <QCalendarWidget>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QPointer>

#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/shell/CambiosSesion.h"
#include "ClienteServidor/Facturacion/shell/MenuPrincipal.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "ClienteServidor/Facturacion/shell/RegistroShell.h"
#include "IBObjetos/core/Carpetas.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBFunciones.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/TransactionGuard.h"
#include "IBObjetos/ui/EntornoUI.h"
#include "IBObjetos/ui/THBUSCARFECHA.h"

namespace {

// The listing form's registered name, used both to check that it is available and as the form the
// ship statistics item opens.
const QString kListado = QStringLiteral("TLTABULARESVENTAS");

// Shows a warning box, used for refusals and for the "not available" notices.
void Aviso(const QString& texto) { core::mensaje(core::TipoMensaje::Aviso, texto); }

}  // namespace

// Only references are kept, so the data module, dispatch, window and date string must outlive this
// object; `fechaSinBarras_` is written by `EligeFechaTrabajo`.
RutinasMenu::RutinasMenu(TDMFactu& dm, DespachoMenu& despacho, VentanaSesion& ventana, QString& FechaSinBarras)
    : dm_(dm), despacho_(despacho), ventana_(ventana), fechaSinBarras_(FechaSinBarras) {}

// ---- VAT semester.

quint8 RutinasMenu::TramoSiguiente(quint8 Tramo) { return Tramo == 1 ? 2 : 1; }

// The user is asked first; a "No" changes nothing, the caption included.
void RutinasMenu::CambioSemestre() {
    if (core::mensaje(core::TipoMensaje::Confirmacion, QStringLiteral("Esta Ud. Seguro de Cambiar de SEMESTRE ..."),
                      core::Botones::SiNo) != core::Respuesta::Si)
        return;
    TRegistroAp& ap = TAp();
    // Kept so the half can be put back if applying the new rates fails.
    const quint8 anterior = ap.TramoPeriodo;
    ap.TramoPeriodo = TramoSiguiente(anterior);
    try {
        dm_.AplicaCambioIva2012();
    } catch (...) {
        // The rates stayed as they were: so does the half they belong to.
        ap.TramoPeriodo = anterior;
        // Rethrown after the restore, so the caller still sees the failure and the caption below
        // is not refreshed.
        throw;
    }
    // Reached only when the rates were applied, so the caption shows the new half.
    ventana_.PonTitulo(dm_.MontaTitulo(QStringLiteral("Menu General")));
}

// ---- Working date.

QString RutinasMenu::FechaTrabajoElegida(const QString& DiaMes, const QString& Periodo) {
    // `Periodo.right(2)` keeps the year's last two digits ("2012" gives "12"), and `left(8)` caps
    // the result at the dd/mm/yy width, so "31/03" becomes "31/03/12".
    return (TIBFunciones::PonBarrasFecha(DiaMes) + QLatin1Char('/') + Periodo.right(2)).left(8);
}

// The copy is edited, not the argument; `left(6)` also cuts a four-digit year: "31/03/2012"
// becomes "31032012", then "310320".
QString RutinasMenu::SinBarras(const QString& Fecha) { return QString(Fecha).remove(QLatin1Char('/')).left(6); }

void RutinasMenu::FechaListados() {
    if (dm_.TieneAcceso(TAp().PerfilUsuario, QStringLiteral("BloqueoFecha")))
        EligeFechaTrabajo();
    else
        Aviso(QStringLiteral("Usuario No Autorizado ..."));
    ventana_.PonTitulo(dm_.MontaTitulo(QStringLiteral("Menu General ")));
}

void RutinasMenu::EligeFechaTrabajo() {
    // The picker is created through the form registry; when it cannot be made, nothing changes,
    // `fechaSinBarras_` included.
    QPointer<QWidget> w = RegistroFormularios::instancia().Crea(QStringLiteral("THBUSCARFECHA"), ventana_.Padre());
    if (!w) return;
    const FormaEnUso<> enUso(w);
    TRegistroAp& ap = TAp();
    if (auto* picker = qobject_cast<THBUSCARFECHA*>(w.data())) {
        // The picker opens on the current working date when that date parses; otherwise it keeps
        // its own default.
        const QDate actual = THBUSCARFECHA::LeeFecha(ap.FechaTrabajo);
        if (actual.isValid()) picker->Calendario->setSelectedDate(actual);
    }
    EntornoUI& entorno = EntornoUI::instancia();
    // Cleared so that a value left by an earlier search cannot pass for this pick; the picker
    // fills it, and it is read after the dialog closes.
    entorno.FechaBusqueda.clear();
    int resultado = QDialog::Rejected;
    // The dispatch's modal display is used when set, otherwise the dialog's own `exec`; a widget
    // that is neither leaves the result Rejected, so nothing is applied.
    if (despacho_.MuestraModal)
        resultado = despacho_.MuestraModal(w);
    else if (auto* d = qobject_cast<QDialog*>(w.data()))
        resultado = d->exec();
    const QString diaMes = entorno.FechaBusqueda;
    // Only an accepted pick of exactly four characters (day and month, "3103") is applied.
    if (resultado == QDialog::Accepted && diaMes.size() == 4) {
        const QString fecha = FechaTrabajoElegida(diaMes, ap.Periodo);
        // 29 February picked in a leap year would not exist in the period's year.
        if (THBUSCARFECHA::EsFechaReal(fecha))
            ap.FechaTrabajo = fecha;
        else
            Aviso(QStringLiteral("Fecha Incorrecta ..."));
    }
    // Runs after a cancel too, so the caller's copy always matches `ap.FechaTrabajo`.
    fechaSinBarras_ = SinBarras(ap.FechaTrabajo);
}

// ---- Ticket template.

QString RutinasMenu::FicheroTicket() { return TIBFunciones::MisCompartidos() + QStringLiteral("Zip5/Ticket.fr3"); }

void RutinasMenu::DisenoTicket() {
    // The template belongs to a report tool this system does not carry: it is only named, never
    // opened for writing, so whatever is there stays for that tool.
    const QString fichero = FicheroTicket();
    QString texto = QStringLiteral("Diseño de Ticket no Disponible en esta Versión ...");
    // The path is added only when the file exists, with the platform's separators.
    if (QFileInfo::exists(fichero)) texto += QStringLiteral("\n\n") + QDir::toNativeSeparators(fichero);
    qCInfo(lcShell, "Diseño Ticket: sin diseñador de plantillas; %s queda como está", qUtf8Printable(fichero));
    Aviso(texto);
}

// ---- Version, help and web pages.

QString RutinasMenu::TextoVersion() const {
    // Three lines: the program version, the database name of the connection and the program
    // folder.
    return TAp().VersionPrograma.texto() + QLatin1Char('\n') + dm_.DataFactu.databaseName() + QLatin1Char('\n') +
           QDir::toNativeSeparators(core::Carpetas::programa());
}

void RutinasMenu::Version() { core::mensaje(core::TipoMensaje::Informacion, TextoVersion()); }

// The README says so too: no help file, no update and no remote assistance; the program goes on.
void RutinasMenu::Ayuda() { Aviso(QStringLiteral("Ayuda en Linea no Disponible en esta Versión ...")); }

void RutinasMenu::AsistenciaRemota() { Aviso(QStringLiteral("Asistencia Remota no Disponible en esta Versión ...")); }

void RutinasMenu::ActualizacionInternet() {
    Aviso(QStringLiteral("Actualización por Internet no Disponible en esta Versión ..."));
}

// ---- Ship statistics.

QStringList RutinasMenu::MatriculasVentas() const {
    // The read runs in its own transaction, committed only after the cursor is closed.
    fb::TransactionGuard lectura(dm_.DataFactu);
    fb::Statement st(&dm_.DataFactu, &lectura.transaction());
    // The query already drops blank plates; each value is trimmed again on the client.
    st.setSql(QStringList{QStringLiteral("select distinct Matricula from CabVentas"),
                          QStringLiteral(" where TrimM( Matricula ) <> '' ")});
    QStringList matriculas;
    for (st.execQuery(); !st.eof(); st.next()) matriculas << st.field(0).asString().trimmed();
    st.close();
    lectura.commit();
    return matriculas;
}

QStringList RutinasMenu::PasosBuques(const QStringList& Matriculas) {
    // The list step separates its entries with "|": a plate holding one would split in two.
    QStringList buques{QStringLiteral("Todos")};
    // The plate is copied before the replacement, so the caller's list is not changed.
    for (const QString& m : Matriculas) buques << QString(m).replace(QLatin1Char('|'), QLatin1Char(' '));
    return {QStringLiteral("propiedad=TipoDocumento:0"),
            QStringLiteral("apaga=EReservaD,EReservaH,EPedidoD,EPedidoH,EAlbaranD,EAlbaranH,ETicketD,ETicketH"),
            QStringLiteral("entradas=COrden:Factura|Fecha|Codigo|Buques"),
            QStringLiteral("indice=COrden:0"),
            QStringLiteral("entradas=CEstado:Todas|Pendientes Contabilizar|Contabilizadas"),
            QStringLiteral("indice=CEstado:0"),
            QStringLiteral("etiqueta=CRatio:Buques"),
            QStringLiteral("entradas=CRatio:") + buques.join(QLatin1Char('|')),
            QStringLiteral("indice=CRatio:0"),
            QStringLiteral("entradas=CColaboradores:Todos"),
            QStringLiteral("indice=CColaboradores:0")};
}

void RutinasMenu::EstadisticasBuques() {
    // An absent listing says so before the headers are read for it.
    if (!RegistroFormularios::instancia().Disponible(kListado)) return;
    ItemMenu listado;
    listado.Nombre = QStringLiteral("EstadsticasBuques1");
    listado.Titulo = QStringLiteral("Estadísticas Buques");
    listado.Forma = kListado;
    listado.Como = ComoAbre::Modal;
    // The plates are read on every run, so plates sold since the last run appear in the list.
    listado.Pasos = PasosBuques(MatriculasVentas());
    despacho_.Ejecuta(listado);
}
