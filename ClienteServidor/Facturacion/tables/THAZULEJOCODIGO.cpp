/*
 * One card class serves three tile code tables, formats, colours and qualities, chosen by the
 * Clase given at construction. The Clase picks the view dataset, object name, title, name column
 * and search field, and Nombre() gives the column whose "V"-prefixed form is the view's name.
 * CompruebaCodigo checks a typed code and, for an insert, that it is new. Valida and Pasos feed
 * the family save, whose completa gives a new row its Primario key and kind tag, and Grabado
 * leaves the saved code in TDMFactu's search field of that kind.
 */
#include "ClienteServidor/Facturacion/tables/THAZULEJOCODIGO.h"

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMProcesos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMVistas.h"
#include "ClienteServidor/Facturacion/tables/RegistroTablas.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/TransactionGuard.h"
#include "IBObjetos/ui/TIBGet.h"

namespace {

TIBDataGet& Vista(THAZULEJOCODIGO::Clase c) {
    switch (c) {
        case THAZULEJOCODIGO::Clase::Formato: return DMVistas().VFormato;
        case THAZULEJOCODIGO::Clase::Color: return DMVistas().VColor;
        case THAZULEJOCODIGO::Clase::Calidad: break;
    }
    // Calidad, and any value outside the enum, falls to the quality view.
    return DMVistas().VCalidad;
}

const char* Objeto(THAZULEJOCODIGO::Clase c) {
    switch (c) {
        case THAZULEJOCODIGO::Clase::Formato: return "HFORMATO";
        case THAZULEJOCODIGO::Clase::Color: return "HCOLOR";
        case THAZULEJOCODIGO::Clase::Calidad: break;
    }
    return "HCALIDAD";
}

}  // namespace

THAZULEJOCODIGO::THAZULEJOCODIGO(Clase clase, QWidget* parent)
    : FichaFamilia(Vista(clase), QString::fromLatin1(Objeto(clase)), parent), clase_(clase) {
    switch (clase_) {
        case Clase::Formato: setWindowTitle(QStringLiteral("Mantenimiento Formatos")); break;
        case Clase::Color: setWindowTitle(QStringLiteral("Color")); break;
        case Clase::Calidad: setWindowTitle(QStringLiteral("Calidad")); break;
    }
    CampoPanel("ECodigo", QStringLiteral("Codigo"), QStringLiteral("Código"), 110);
    // The name editor is called "E" plus the column, e.g. EFormato, and is bound to that column.
    const QByteArray nombre = "E" + Nombre().toLatin1();
    EDenominacion = CampoPanel(nombre.constData(), Nombre(), QStringLiteral("Denominación"));
    CreaFin(QStringLiteral("GRABAR"));
    CreaMenu(QStringLiteral("&Menu"), {{QStringLiteral("Fin")}});
    Termina();
}

QString THAZULEJOCODIGO::Nombre() const {
    switch (clase_) {
        case Clase::Formato: return QStringLiteral("Formato");
        case Clase::Color: return QStringLiteral("Color");
        case Clase::Calidad: break;
    }
    return QStringLiteral("Calidad");
}

bool THAZULEJOCODIGO::CompruebaCodigo() {
    const TIBDataGet& d = Conjunto();
    if (!Editando()) return true;
    const QString codigo = d.fieldByName(QStringLiteral("Codigo")).asString().trimmed();
    // A code reading as 0 is refused unless it is the single ".": "0" fails while "." passes.
    if (FuncionesTexto::TextoToEntero(codigo) == 0 && codigo != QLatin1String(".")) {
        core::mensaje(core::TipoMensaje::Aviso, Nombre() + QStringLiteral(" InCorrecto ..."));
        return false;
    }
    // Only an insert with a nonempty code is checked for duplicates; an edited row keeps its code.
    if (!Insertando() || codigo.isEmpty()) return true;
    QString encontrado;
    switch (clase_) {
        case Clase::Formato: DMFactu().BuscaFormato(codigo, encontrado); break;
        case Clase::Color: DMFactu().BuscaColor(codigo, encontrado); break;
        case Clase::Calidad: DMFactu().BuscaCalidad(codigo, encontrado); break;
    }
    // Any name returned by the search means the code is taken.
    if (!encontrado.isEmpty()) {
        core::mensaje(core::TipoMensaje::Error, Nombre() + QStringLiteral(" ya Existe ..."));
        return false;
    }
    return true;
}

void THAZULEJOCODIGO::SalidaCodigo() {
    // Focus goes back to the code field on a refusal, when that field exists.
    if (!CompruebaCodigo() && ECodigo) ECodigo->setFocus(Qt::OtherFocusReason);
}

QString THAZULEJOCODIGO::UltimoDado() {
    // The view of the kind, e.g. "VColor" for colours.
    const QString vista = QStringLiteral("V") + Nombre();
    // Formats go through z(), as their view's own query has it.
    const QString valor = clase_ == Clase::Formato ? QStringLiteral("z(Codigo)") : QStringLiteral("Codigo");
    TDMFactu& dm = DMFactu();
    try {
        fb::TransactionGuard guard(dm.DataFactu);
        fb::Statement s(&dm.DataFactu, &guard.transaction());
        // The filter compares text, so codes from '1' to '9999999' in string order are cast: "10"
        // and "2" both qualify and Max gives 10, while "." sorts before '1' and is left out.
        s.setSql(QStringList{QStringLiteral("select Max( Cast( ") + valor +
                                 QStringLiteral(" as Integer ) ) as Codigo from ") + vista,
                             QStringLiteral(" where Codigo >= '1'"), QStringLiteral("   and Codigo <= '9999999'")});
        s.execQuery();
        // No row, or a null maximum when nothing qualifies, gives an empty text.
        const QString maximo = s.eof() || s.field(0).isNull() ? QString() : s.field(0).asString().trimmed();
        s.close();
        // A read: it ends by rollback.
        guard.rollback();
        return maximo;
    } catch (const fb::Error& e) {
        // Only the caption's hint: the card opens without it, and the code is checked on leaving it.
        qCWarning(lcTablas) << "Último código de" << vista << ":" << e.message();
        return {};
    }
}

void THAZULEJOCODIGO::showEvent(QShowEvent* e) {
    FichaFamilia::showEvent(e);
    // activada_ limits the title to the first show; later shows keep it.
    if (activada_) return;
    activada_ = true;
    // Only an insert asks the database; e.g. with colours up to 57 the title reads "Ultimo Color
    // dado de Alta 57".
    if (Insertando())
        setWindowTitle(QStringLiteral("Ultimo ") + Nombre() + QStringLiteral(" dado de Alta ") + UltimoDado());
}

// The code text as stored, untrimmed, is the key the save starts from.
QString THAZULEJOCODIGO::CodigoGrabacion() { return Conjunto().fieldByName(QStringLiteral("Codigo")).asString(); }

bool THAZULEJOCODIGO::Valida() {
    const TIBDataGet& d = Conjunto();
    // The name is checked before the code, so a row missing both is refused for its name first,
    // with focus on EDenominacion.
    if (d.fieldByName(Nombre()).asString().trimmed().isEmpty())
        return Rehusa(QStringLiteral("Nombre ") + Nombre() + QStringLiteral(" InCorrecto ..."), nullptr, EDenominacion);
    if (d.fieldByName(QStringLiteral("Codigo")).asString().trimmed().isEmpty())
        return Rehusa(QStringLiteral("Código ") + Nombre() + QStringLiteral(" InCorrecto ..."), TFin, ECodigo);
    return true;
}

PasosGrabacion THAZULEJOCODIGO::Pasos() {
    PasosGrabacion p;
    p.campoClave = QStringLiteral("Codigo");
    const QString vista = QStringLiteral("V") + Nombre();
    const QString nombre = Nombre();
    // The kind tag stored with a new row: FOR, COL or CAL.
    const QString tipo = clase_ == Clase::Formato ? QStringLiteral("FOR")
                         : clase_ == Clase::Color ? QStringLiteral("COL")
                                                  : QStringLiteral("CAL");
    p.reseleccion = [vista](const QString&) {
        return QStringList{QStringLiteral("Select * From ") + vista, QStringLiteral("where Codigo = :InCodigo")};
    };
    // The generated number goes into Primario, not into the code argument, so the saved key stays
    // the typed Codigo; an edit changes nothing here.
    p.completa = [tipo](TIBDataGet& d, bool alta, QString&) {
        if (!alta) return;
        TDMProcesos& procesos = DMProcesos();
        procesos.Ejecuta(procesos.SPNuevoAzulejo);
        d.fieldByName(QStringLiteral("Primario"))
            .setInteger(qRound64(procesos.SPNuevoAzulejo.Salida(QStringLiteral("COD")).asDouble()));
        d.fieldByName(QStringLiteral("Tipo")).setString(tipo);
    };
    p.reposicion = [vista, nombre](const QString&) {
        return QStringList{QStringLiteral("Select * From ") + vista,
                           QStringLiteral("where ") + nombre + QStringLiteral(" is not null"),
                           QStringLiteral("  and Codigo >= :InCodigo"), QStringLiteral("Order By Codigo")};
    };
    return p;
}

void THAZULEJOCODIGO::Grabado(const QString& codigo) {
    switch (clase_) {
        // The saved code goes only to the search field of the card's own kind.
        case Clase::Formato: DMFactu().FormatoBusqueda = codigo; break;
        case Clase::Color: DMFactu().ColorBusqueda = codigo; break;
        case Clase::Calidad: DMFactu().CalidadBusqueda = codigo; break;
    }
}
