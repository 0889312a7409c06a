// The connection of the main data module: what happens before it opens (fresh cache, parameter
// reader and statements), after it opens (views declared, the old design text repaired), before
// it closes (pending work rolled back), and the connection routine of the start-up.
#include <QCoreApplication>
#include <QRegularExpression>
#include <QThread>
#include <algorithm>
#include <utility>
#include <vector>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/PendientesModulo.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/RegistroModulos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMProcesos.h"
#include "ClienteServidor/Facturacion/schema/CreaTablas.h"
#include "ClienteServidor/Facturacion/schema/EstadisticasIndices.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBFunciones.h"
#include "IBObjetos/db/Credentials.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/db/TransactionGuard.h"

void TDMFactu::EnlazaEventosConexion() {
    DataFactu.beforeConnect = [this] { DataFactuBeforeConnect(); };
    DataFactu.afterConnect = [this] { DataFactuAfterConnect(); };
    DataFactu.beforeDisconnect = [this] { DataFactuBeforeDisconnect(); };
    // The handler goes on the field each time the dataset opens: its fields are made then.
    QObject::connect(&FTraspases, &fb::DataSet::stateChanged, &FTraspases, [this] {
        if (fb::Field* f = FTraspases.findField(QStringLiteral("FechaTraspase")))
            f->onGetText = &FTraspasesFECHATRASPASEGetText;
    });
}

void TDMFactu::DataFactuBeforeConnect() {
    // Every connection starts with an empty cache and its own parameter reader.
    CacheConfiguracion = TListaConfiguracion{};
    Aplicacion = std::make_unique<TIBAplicacion>(FConfiguracion);
    TAp().NombreOrdenador = TIBFunciones::NombreOrdenador();
    PreparaConfiguracion();

    // Views declared from the last database are declared again from this one.
    for (TIBDataGet* d : declaradasDesdeBase_) d->IBCamposGet.Clear();
    declaradasDesdeBase_.clear();
    vistasPendientes_.clear();
    AplicaSentencias(false);

    TransaccionAuxiliar.setDatabase(&DataFactu);
    SQLAuxiliar.setDatabase(&DataFactu);
    SQLAuxiliar.setTransaction(&TransaccionAuxiliar);
    SQLAuxiliar.clear();
}

void TDMFactu::DataFactuAfterConnect() {
    if (!vistasPendientes_.empty()) {
        AplicaSentencias(true);
        vistasPendientes_.clear();
    }
    if (TAp().EdicionCompleta == 1) ReparaTextosDisenos();
}

void TDMFactu::DataFactuBeforeDisconnect() {
    // Work is kept by its own commit only: whatever the module's transactions and the datasets
    // still on the connection (the forms' too) hold uncommitted is rolled back, and logged.
    DeshacePendientes("DMFactu", DataFactu.dataSets(), TransaccionesModulo());
}

QString TDMFactu::FTraspasesFECHATRASPASEGetText(const fb::Field& Sender, bool) {
    const QString texto = Sender.asString();
    if (texto.isEmpty()) return texto;
    switch (Sender.dataSet()->state()) {
        case fb::DataSetState::Browse: return texto.mid(0, 2) + QLatin1Char('/') + texto.mid(2, 2);
        case fb::DataSetState::Edit: return texto.left(4);
        default: return texto;
    }
}

bool TDMFactu::ExisteRelacion(const QString& Nombre) {
    if (TransaccionAuxiliar.active()) TransaccionAuxiliar.commit();
    fb::TransactionGuard lectura(TransaccionAuxiliar);
    SQLAuxiliar.setSql(QStringLiteral("select count(*) from RDB$RELATIONS where RDB$RELATION_NAME = :Nombre"));
    SQLAuxiliar.param(QStringLiteral("Nombre")).setString(Nombre.toUpper());
    SQLAuxiliar.execQuery();
    return SQLAuxiliar.field(0).asInteger() > 0;
}

bool TDMFactu::DeclaraDesdeBase(TIBDataGet& DataSet) {
    // The name goes into the select's text: only a plain identifier is taken.
    static const QRegularExpression identificador(QStringLiteral("^[A-Za-z][A-Za-z0-9_$]*$"));
    const QString vista = DataSet.NombreTabla;
    if (!identificador.match(vista).hasMatch()) return false;
    fb::TransactionGuard t(DataFactu);  // a read: ends rolled back
    // Columns made of an expression have no base column: they are read, never written.
    fb::Statement c(&DataFactu, &t.transaction());
    c.setSql(QStringList{QStringLiteral("select RDB$FIELD_NAME, RDB$BASE_FIELD from RDB$RELATION_FIELDS"),
                         QStringLiteral("where RDB$RELATION_NAME = :Relacion")});
    c.param(QStringLiteral("Relacion")).setString(vista.toUpper());
    c.execQuery();
    QHash<QString, bool> calculada;
    for (; !c.eof(); c.next()) calculada.insert(c.field(0).asString().trimmed().toUpper(), c.field(1).isNull());
    c.close();
    if (calculada.isEmpty()) return false;
    fb::Statement s(&DataFactu, &t.transaction());
    s.setSql(QStringLiteral("select * from ") + vista);
    s.prepare();
    DataSet.IBCamposGet.Clear();
    for (const fb::Column& col : s.columns()) {
        const fb::FieldType tipo = col.fieldType();
        const quint16 longitud = tipo == fb::FieldType::String ? static_cast<quint16>(col.size()) : 10;
        DataSet.IBCamposGet.Declara(col.alias, TIBDataGet::PictureDeTipo(tipo), longitud, col.alias, false,
                                    calculada.value(col.alias.toUpper(), true) ? fb::FieldKind::InternalCalc
                                                                               : fb::FieldKind::Data);
    }
    return DataSet.IBCamposGet.Count() > 0;
}

void TDMFactu::ReparaTextosDisenos() {
    // A database still being created has no designs to repair.
    if (!ExisteRelacion(QStringLiteral("DisenosDocumentos"))) return;
    // One transaction: every text is repaired, or none.
    fb::TransactionGuard tr(DataFactu);
    fb::Statement lee(&DataFactu, &tr.transaction());
    lee.setSql(QStringLiteral("select Primario, Texto from DisenosDocumentos") +
               QStringLiteral(" where texto containing '37/1922' "));
    std::vector<std::pair<fb::Value, QString>> textos;
    for (lee.execQuery(); !lee.eof(); lee.next())
        textos.emplace_back(lee.field(QStringLiteral("Primario")), lee.field(QStringLiteral("Texto")).asString());
    lee.close();
    fb::Statement cambio(&DataFactu, &tr.transaction());
    cambio.setSql(QStringList{QStringLiteral("update DisenosDocumentos"), QStringLiteral("   set Texto = :InTexto"),
                              QStringLiteral(" where PRimario = :InPrimario")});
    for (auto& [primario, texto] : textos) {
        texto.replace(QLatin1String("37/1922"), QLatin1String("37/1992"));
        cambio.param(QStringLiteral("InTexto")).setString(texto);
        cambio.param(QStringLiteral("InPrimario")).setValue(primario);
        cambio.execQuery();
    }
    tr.commit();
}

bool TDMFactu::ConectaBaseDatos() {
    TRegistroAp& ap = TAp();
    DataFactu.disconnect();
    DataFactu.setDatabaseName(NombreBaseDatos(ServidorInterBase, ap.BaseDatos, DataFactu.databaseName()));
    // The administrator's password is a setting, never part of the program.
    const fb::Credentials administrador = fb::Credentials::administrator(FicheroIni());
    DataFactu.setParams(
        {QStringLiteral("user_name=") + administrador.user, QStringLiteral("password=") + administrador.password});
    try {
        DataFactu.connect();
    } catch (const fb::Error& e) {
        // A failure in the connection events leaves the attachment open: close it quietly.
        try {
            DataFactu.disconnect();
        } catch (const fb::Error& f) {
            qCWarning(lcModulos) << "No se pudo cerrar la conexión fallida:" << f.what();
        }
        TIBFunciones::MensajeError(TextoErrorConexion(DataFactu.databaseName(), e));
        // Another company's database is only kept for the next start when the user says so.
        const QString fallida = ap.BaseDatos;
        EligeBaseDatos();
        const QString propuesta = ap.BaseDatos;
        if (!propuesta.isEmpty() && propuesta.compare(fallida, Qt::CaseInsensitive) != 0) {
            const QString pregunta = QStringLiteral("¿ Abrir la próxima vez ") + propuesta +
                                     QStringLiteral(" en lugar de ") + fallida + QStringLiteral(" ?");
            if (core::mensaje(core::TipoMensaje::Confirmacion, pregunta, core::Botones::SiNo) == core::Respuesta::Si)
                GuardaBaseDatosIni();
            else
                ap.BaseDatos = fallida;
        }
        TerminaAplicacion();
        return false;
    }
    ap.VersionPrograma = QString::fromLatin1(esquema::VersionEsquema);
    // The transfer tool works on databases of any version.
    if (!QCoreApplication::applicationFilePath().toUpper().contains(QLatin1String("TRASPASO")))
        aplicacion_.DMProcesos().ActualizaVersionBaseDatos();
    // Plans of large tables need their indices measured; slower plans are all a failure costs.
    try {
        esquema::MideIndicesSinEstadistica(DataFactu);
    } catch (const fb::Error& e) {
        qCWarning(lcModulos) << "No se pudieron medir los índices:" << e.message();
    }
    return true;
}
