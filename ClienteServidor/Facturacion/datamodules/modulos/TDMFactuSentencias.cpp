// The statements every connection gives the datasets of all the modules, kept as data in the
// order they are set: the generated statements, the key condition that makes an update or a
// delete address the row as it was read, the delete statements, the selects replaced, and the
// display formats of some numeric fields.
#include <algorithm>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/SentenciaSQL.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMConta.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMDCalidad.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMKestrima.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMPedidos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMProdu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMTablas.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMTeso.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMVistas.h"

namespace {

using Conjunto = TIBDataGet* (*)();

// Holds one dataset's statement settings. AplicaSentencias applies the rows in table order, and
// any field left empty keeps what the dataset already has.
struct FilaSentencias {
    // Called each time the row is applied, and yields the dataset of the module it names.
    Conjunto conjunto;
    bool prepara;         // the statements are generated first
    QStringList clave;    // appended to the update and repeated after the delete head
    QStringList borrado;  // the delete statement's head; empty: the delete stays as it is
    QStringList select;   // replaces the select; empty: it stays
    // Set only for VAlbPendiente, which keeps its update but gets no insert and no delete.
    bool vacia = false;   // insert and delete are left empty
};

// Builds a one-line key condition on the value as read: Clave("Primario") gives "where Primario =
// :Old_Primario".
QStringList Clave(const char* campo) {
    const QString c = QString::fromLatin1(campo);
    return {QStringLiteral("where ") + c + QStringLiteral(" = :Old_") + c};
}

// Sales and purchase headers and lines, tickets, journal lines and bills get no delete: their
// family's service is the one that deletes them, never a grid on a shared dataset.
const std::vector<FilaSentencias>& Filas() {
    // Built once, on the first call; the FMultiAlmacen select comes from MontaSQLMultiAlmacen at
    // that moment and is not recomputed later. Rows with an empty delete head keep the delete
    // PreparaDataSet generated. FBorrados is not prepared and gets a complete delete of its own,
    // FTemLinCartaPago only has its select replaced, and FMultiAlmacen, FAsunto and FExtractos key
    // on two columns.
    static const std::vector<FilaSentencias> filas = {
        {[] { return &DMFactu().FDisenosDocumentos; }, true, Clave("Primario"), {"Delete From DisenosDocumentos"}, {}},
        {[] { return &DMFactu().FMaestroCuentas; }, true, Clave("CodigoMaestro"), {}, {}},
        {[] { return &DMFactu().FCuentas; }, true, Clave("CodigoCuentas"), {"Delete From Cuentas"}, {}},
        {[] { return &DMTablas().FRepresentantes; }, true, Clave("CodigoRepresentantes"), {"Delete From Representantes"}, {}},
        {[] { return &DMTablas().FTarifasFamilia; }, true, Clave("CodigoTarifa"), {"Delete From TarifasFamilia"}, {}},
        {[] { return &DMTablas().FPreciosEspeciales; }, true, Clave("CodigoPrecio"), {"delete From PreciosEspeciales"}, {}},
        {[] { return &DMTablas().FFormasPago; }, true, Clave("CodigoFormasPago"), {}, {}},
        {[] { return &DMTablas().FAlmacenes; }, true, Clave("CodigoAlmacenes"), {}, {}},
        {[] { return &DMTablas().FCentrosCoste; }, true, Clave("CodigoCentrosCoste"), {}, {}},
        {[] { return &DMTablas().FReferenciasClientes; }, true, Clave("CodigoReferenciasClientes"), {}, {}},
        {[] { return &DMFactu().FEscandallos; }, true, Clave("Primario"), {"delete From Escandallos"}, {}},
        {[] { return &DMTablas().FAzulejo; }, true, Clave("Primario"), {"delete From Azulejo"}, {}},
        {[] { return &DMTablas().FPeriodicos; }, true, Clave("CodigoPeriodicos"), {"delete From Periodicos"}, {}},
        {[] { return &DMFactu().FGraficos; }, true, Clave("Primario"), {"delete From Graficos"}, {}},
        {[] { return &DMVistas().VModelo; }, true, Clave("CodigoArticulos"), {"delete From Articulos"}, {}},
        {[] { return &DMVistas().VFormato; }, true, Clave("Codigo"), {"delete From VFormato"}, {}},
        {[] { return &DMVistas().VColor; }, true, Clave("Codigo"), {"delete From VColor"}, {}},
        {[] { return &DMVistas().VCalidad; }, true, Clave("Codigo"), {"delete From VCalidad"}, {}},
        {[] { return &DMVistas().VBanco; }, true, Clave("CodigoBanco"), {"delete From VBanco"}, {}},
        {[] { return &DMVistas().VRemuneraciones; }, true, Clave("CodigoCuentas"), {"delete From VRemuneraciones"}, {}},
        {[] { return &DMTablas().FVehiculo; }, true, Clave("CodigoFlota"), {"delete From Vehiculo"}, {}},
        {[] { return &DMTablas().FZonasVenta; }, true, Clave("CodigoZonasVentas"), {}, {}},
        {[] { return &DMTablas().FAgenciasTte; }, true, Clave("CodigoAgenciasTTe"), {}, {}},
        {[] { return &DMTablas().FDivisas; }, true, Clave("CodigoDivisas"), {}, {}},
        {[] { return &DMTablas().FUsuarios; }, true, Clave("CodigoUsuarios"), {}, {}},
        {[] { return &DMTablas().FMensajes; }, true, Clave("Primario"), {"Delete From Mensajes"}, {}},
        {[] { return &DMFactu().FArticulos; }, true, Clave("CodigoArticulos"), {"Delete From Articulos"}, {}},
        {[] { return &DMFactu().FSTocks; }, true, Clave("CodigoStocks"), {}, {}},
        // Its select is the one the warehouse list builds (articles and warehouse names).
        {[] { return &DMFactu().FMultiAlmacen; }, true,
         {"where Articulo = :Old_Articulo and Almacen = :Old_Almacen"}, {},
         DMFactu().MontaSQLMultiAlmacen().Lineas},
        {[] { return &DMFactu().FMultiCodigos; }, true, Clave("Primario"), {"Delete From MultiCodigos"}, {}},
        {[] { return &DMFactu().FCabVentas; }, true, Clave("Documento"), {}, {}},
        {[] { return &DMFactu().FTotVentas; }, true, Clave("Documento"), {},
         {"select * from TotVentas", "where Documento = :Documento"}},
        {[] { return &DMFactu().FLinVentas; }, true, Clave("Primario"), {},
         {"select * from linventas", "where Documento = :Documento", "Order by Documento, Primario"}},
        {[] { return &DMPedidos().FCabPedidosVentas; }, true, Clave("Documento"), {"Delete From CabPedidosVentas"}, {}},
        {[] { return &DMPedidos().FLinPedidosVentas; }, true, Clave("Primario"), {"Delete From LinPedidosVentas"},
         {"select * from LinPedidosVentas", "where Documento = :Documento", "Order by Primario"}},
        {[] { return &DMPedidos().FTecnicas; }, true, Clave("Documento"), {"Delete From Tecnicas"}, {}},
        {[] { return &DMPedidos().FCabPedidosCompras; }, true, Clave("Documento"), {"Delete From CabPedidosCompras"}, {}},
        {[] { return &DMPedidos().FLinPedidosCompras; }, true, Clave("Primario"), {"Delete From LinPedidosCompras"},
         {"select * from LinPedidosCompras", "where Documento = :Documento", "Order by Primario"}},
        {[] { return &DMFactu().FTickets; }, true, Clave("Primario"), {}, {}},
        {[] { return &DMFactu().FCabCompras; }, true, Clave("Documento"), {}, {}},
        {[] { return &DMFactu().FTotCompras; }, true, Clave("Documento"), {},
         {"select * from TotCompras", "where Documento = :Documento"}},
        {[] { return &DMFactu().FLinCompras; }, true, Clave("Primario"), {},
         {"select * from LinCompras", "where Documento = :Documento", "Order by Primario"}},
        {[] { return &DMTablas().FPreciosMensajeria; }, true, Clave("Primario"), {"Delete From PreciosMensajeria"}, {}},
        {[] { return &DMTablas().FKilosMensajeria; }, true, Clave("Primario"), {"Delete From KilosMensajeria"}, {}},
        {[] { return &DMFactu().FTraspases; }, true, Clave("Primario"), {"Delete From Traspases"}, {}},
        {[] { return &DMFactu().FRegulaStocks; }, true, Clave("Primario"), {"Delete From RegulaStocks"}, {}},
        {[] { return &DMTablas().FCosteNivel; }, true, Clave("CodigoCoste"), {"Delete From CosteNivel"}, {}},
        {[] { return &DMFactu().FRecibosTesoreria; }, true, Clave("Primario"), {"Delete From RecibosTesoreria"}, {}},
        {[] { return &DMTablas().FCorreo; }, true, Clave("Primario"), {"delete from Correo"}, {}},
        {[] { return &DMTablas().FChicos; }, true, Clave("CodigoChico"), {"delete from Chicos"}, {}},
        {[] { return &DMTablas().FAsunto; }, true, {"where Identificador = :Old_Identificador", "  and Usuario = :Old_Usuario"},
         {"delete from Asunto"}, {}},
        {[] { return &DMTablas().FCaducidad; }, true, Clave("Primario"), {"delete from Caducidad"}, {}},
        {[] { return &DMTablas().FInformacion; }, true, Clave("Primario"), {"delete from Informacion"}, {}},
        {[] { return &DMTablas().FTramosDescuentos; }, true, Clave("Primario"), {"delete from TramosDescuentos"}, {}},
        {[] { return &DMTablas().FSeguimiento; }, true, Clave("Primario"), {"delete from Seguimiento"}, {}},
        {[] { return &DMTablas().FBorrados; }, false, {}, {"Delete From Borrados", "where Primario = :Old_Primario"}, {}},
        {[] { return &DMConta().FApuntes; }, true, Clave("Primario"), {}, {}},
        {[] { return &DMConta().FAnterior; }, true, Clave("Primario"), {"Delete From Anterior"}, {}},
        {[] { return &DMConta().FExtractos; }, true, {"where Primario = :Old_Primario", "  and Usuario = :Old_Usuario"}, {}, {}},
        {[] { return &DMConta().FConceptos; }, true, Clave("CodigoConceptos"), {"Delete From Conceptos"}, {}},
        {[] { return &DMConta().FGastosAutonomos; }, true, Clave("CodigoGasto"), {"Delete From Gastos"}, {}},
        {[] { return &DMConta().FAutonomos; }, true, Clave("Primario"), {"Delete From Autonomos"}, {}},
        {[] { return &DMConta().FAmortizacion; }, true, Clave("CodigoAmortizacion"), {"Delete From Amortizacion"}, {}},
        {[] { return &DMConta().FCuentasAnuales; }, true, Clave("Primario"), {"Delete From CuentasAnuales"}, {}},
        {[] { return &DMConta().FAgenda; }, true, Clave("Primario"), {}, {}},
        {[] { return &DMConta().FPredefinido; }, true, Clave("Primario"), {"Delete From Predefinido"}, {}},
        {[] { return &DMConta().FNuevoPlan; }, true, Clave("Codigo"), {"Delete From NuevoPlan"}, {}},
        {[] { return &DMTeso().FTesoreria; }, true, Clave("Primario"), {}, {}},
        {[] { return &DMTeso().FBanco; }, true, Clave("Primario"), {"Delete From Bancos"}, {}},
        {[] { return &DMTeso().FRiesgoCliente; }, true, Clave("Primario"), {"Delete From RiesgoCliente"}, {}},
        {[] { return &DMTeso().FTemLinCartaPago; }, false, {}, {},
         {"select * from Tesoreria", "where NumeroRemesa = :NumeroRemesa", "  and CodigoCuenta = :CodigoCuentas"}},
        {[] { return &DMKestrima().VPaciente; }, true, Clave("CodigoPaciente"), {"Delete From VPaciente"}, {}},
        {[] { return &DMKestrima().VClinica; }, true, Clave("CodigoClinica"), {"Delete From VClinica"}, {}},
        {[] { return &DMKestrima().VDoctor; }, true, Clave("CodigoDoctor"), {"Delete From VDoctor"}, {}},
        {[] { return &DMKestrima().VMaterial; }, true, Clave("CodigoMaterial"), {"Delete From VMaterial"}, {}},
        {[] { return &DMKestrima().VProducto; }, true, Clave("CodigoProducto"), {"Delete From VProducto"}, {}},
        {[] { return &DMKestrima().VEscandallo; }, true, Clave("Primario"), {"Delete From VEscandallo"}, {}},
        {[] { return &DMKestrima().VAlbPendiente; }, true, Clave("Documento"), {}, {}, true},
        {[] { return &DMProdu().FProduccion; }, true, Clave("Primario"), {"Delete From Produccion"}, {}},
        // The head already carries the condition: it is not repeated (a second WHERE would make
        // every delete fail).
        {[] { return &DMProdu().FCabOrdenPro; }, true, Clave("Documento"),
         {"Delete From CabOrdenPro", "where  Documento = :Old_Documento"}, {}},
        {[] { return &DMProdu().FLinOrdenPro; }, true, Clave("Primario"), {"Delete From LinOrdenPro"}, {}},
        {[] { return &DMProdu().FLineasPro; }, true, Clave("CodigoLinea"), {"Delete From LineasPro"}, {}},
        {[] { return &DMProdu().FMaquinasPro; }, true, Clave("CodigoMaquina"), {"Delete From MaquinasPro"}, {}},
        {[] { return &DMProdu().FPartesPro; }, true, Clave("Primario"), {"Delete From PartesPro"}, {}},
        {[] { return &DMProdu().FFormatosPro; }, true, Clave("Primario"), {"delete from FormatosPro"}, {}},
        {[] { return &DMProdu().FConejo; }, true, Clave("Documento"), {"delete from Conejo"}, {}},
        {[] { return &DMProdu().FCabTerceros; }, true, Clave("Documento"),
         {"Delete From CabTerceros", "where  Documento = :Old_Documento"}, {}},
        {[] { return &DMProdu().FLinTerceros; }, true, Clave("Primario"), {"Delete From LinTerceros"}, {}},
        {[] { return &DMProdu().FCodigos; }, true, Clave("Primario"), {"Delete From Codigos"}, {}},
        {[] { return &DMDCalidad().FTipoIncidencia; }, true, Clave("CodigoTipoIncidencia"), {"Delete From TipoIncidencia"}, {}},
        {[] { return &DMDCalidad().FAreaIncidencia; }, true, Clave("CodigoAreaIncidencia"), {"Delete From AreaIncidencia"}, {}},
        {[] { return &DMDCalidad().FIncidencia; }, true, Clave("Primario"), {"Delete From Incidencia"}, {}},
    };
    return filas;
}

// Gives one display format to several fields of one dataset.
struct FilaFormatos {
    Conjunto conjunto;
    QStringList campos;
    const char* formato;
};

// Builds numbered field names from 1 to hasta: Serie("Cascada", 3) gives Cascada1, Cascada2 and
// Cascada3, and hasta below 1 gives an empty list.
QStringList Serie(const char* raiz, int hasta) {
    QStringList r;
    for (int i = 1; i <= hasta; ++i) r << QString::fromLatin1(raiz) + QString::number(i);
    return r;
}

const std::vector<FilaFormatos>& Formatos() {
    // A dataset may appear in several rows, one per format. VProducto gets "####,##0.00" on
    // Tarifa1 to Tarifa6 and MTarifa1 to MTarifa6, twelve fields in all, while FConejo has one row
    // for weights and one for counts.
    static const std::vector<FilaFormatos> formatos = {
        {[] { return &DMKestrima().VMaterial; }, Serie("Tarifa", 6), "####,##0.00"},
        {[] { return &DMKestrima().VMaterial; }, {"Merma"}, "##0.00"},
        {[] { return &DMKestrima().VProducto; }, Serie("Tarifa", 6) + Serie("MTarifa", 6), "####,##0.00"},
        {[] { return &DMKestrima().VAlbPendiente; }, {"Importe"}, "####,##0.00"},
        {[] { return &DMProdu().FLinOrdenPro; }, {"Unidades", "UnidadesReales"}, "####,##0.00"},
        {[] { return &DMProdu().FMaquinasPro; }, {"AmortizacionHora"}, "####,##0.00"},
        {[] { return &DMProdu().FConejo; },
         {"PesoBruto", "Tara", "PesoNeto", "PesoMedio", "PesoNeto1", "PesoCanal", "Rendimiento", "PesoMedioCanal",
          "PesoTotal2", "KilosCunicultor", "KilosMatadero", "Abono"},
         "####,##0.00"},
        {[] { return &DMProdu().FConejo; },
         {"Jaulas", "Conejos", "Canales", "ConejoCunicultor", "ConejoMatadero", "Decomiso"}, "####"},
        {[] { return &DMProdu().FLinTerceros; }, {"Unidades", "Entradas"}, "####,##0.00"},
        {[] { return &DMTablas().FTramosDescuentos; }, Serie("Cascada", 5), "##0.00"},
    };
    return formatos;
}

// Returns true when any line, once trimmed, starts with "where" in any case. The FCabOrdenPro head
// "where  Documento = :Old_Documento" counts, so no second condition is appended; a line starting
// with "and" does not count.
bool LlevaCondicion(const QStringList& lineas) {
    return std::any_of(lineas.begin(), lineas.end(), [](const QString& l) {
        return l.trimmed().startsWith(QLatin1String("where"), Qt::CaseInsensitive);
    });
}

}  // namespace

// Once connected, a dataset with no declared fields is asked of the database. It is recorded in
// declaradasDesdeBase_ only when DeclaraDesdeBase succeeds and it is not listed yet, so repeated
// preparation adds it once.
void TDMFactu::PreparaDataSet(TIBDataGet& DataSet) {
    // A view has no declaration in the catalogue: once connected, the database tells its columns.
    if (DataSet.IBCamposGet.Count() == 0 && DataFactu.connected() && DeclaraDesdeBase(DataSet) &&
        std::find(declaradasDesdeBase_.begin(), declaradasDesdeBase_.end(), &DataSet) == declaradasDesdeBase_.end())
        declaradasDesdeBase_.push_back(&DataSet);
    // The select is set even when nothing is declared, so a dataset with no declared fields can
    // still be read.
    DataSet.SelectTabla();
    if (DataSet.IBCamposGet.Count() == 0) {
        // Nothing declared yet: it can be read, not written.
        DataSet.insertSql.clear();
        DataSet.modifySql.clear();
        // The delete statement is not touched here, so AplicaSentencias may still give such a
        // dataset the delete from its row.
        return;
    }
    DataSet.MontaInsert();
    DataSet.MontaUpdate();
    // All three statements come from the same declared fields; AplicaSentencias then adds the key
    // condition to the update.
    DataSet.MontaDelete();
}

// Configuration gets fixed statements instead of generated ones: a select of all rows, an update
// of the value alone, and an insert of user, code and value.
void TDMFactu::PreparaConfiguracion() {
    FConfiguracion.setDatabase(&DataFactu);
    FConfiguracion.NombreTabla = QStringLiteral("Configuracion");
    const QString tabla = FConfiguracion.NombreTabla;
    FConfiguracion.selectSql = QStringList{QStringLiteral("Select * From ") + tabla};
    // The row as it was read: the parameter reader writes the item code upper-cased, and a row
    // stored in another case would otherwise be missed and the value lost without a word.
    FConfiguracion.modifySql = QStringList{QStringLiteral("Update ") + tabla, QStringLiteral("Set ValorItem = :ValorItem"),
                                           QStringLiteral("Where Usuario = :Old_Usuario and CodigoItem = :Old_CodigoItem")};
    FConfiguracion.insertSql = QStringList{QStringLiteral("Insert into ") + tabla + QStringLiteral("( Usuario, CodigoItem, ValorItem ) "),
                                           QStringLiteral("Values( :Usuario, :CodigoItem, :ValorItem )")};
}

// Attaches only the datasets listed here to DataFactu. FConfiguracion is attached both here and in
// PreparaConfiguracion, so it ends up on DataFactu whichever of the two runs first.
void TDMFactu::AsignaBaseDatos() {
    TDMTablas& t = DMTablas();
    for (TIBDataGet* d : {&FConfiguracion, &FDisenosDocumentos, &FCuentas, &t.FRepresentantes, &t.FFormasPago,
                          &t.FAlmacenes, &t.FCentrosCoste, &t.FReferenciasClientes, &t.FZonasVenta, &t.FDivisas,
                          &t.FAgenciasTte, &t.FTarifasFamilia, &t.FPreciosEspeciales, &t.FPeriodicos, &FArticulos,
                          &FSTocks, &FMultiAlmacen, &FCabVentas, &FLinVentas, &FTickets, &FTotVentas, &FCabCompras,
                          &FLinCompras, &FTotCompras, &FRecibosTesoreria, &FTraspases, &FRegulaStocks,
                          &DMTeso().FTesoreria, &DMConta().FApuntes})
        d->setDatabase(&DataFactu);
}

// With SoloPendientes false, every row is applied, and each prepared dataset with nothing declared
// before the connection is queued in vistasPendientes_. With SoloPendientes true, only the queued
// datasets are applied again, so a view gets its statements and formats once its columns are
// known. The queue is not emptied here.
void TDMFactu::AplicaSentencias(bool SoloPendientes) {
    const auto pendiente = [this](TIBDataGet* d) {
        return std::find(vistasPendientes_.begin(), vistasPendientes_.end(), d) != vistasPendientes_.end();
    };
    for (const FilaSentencias& f : Filas()) {
        TIBDataGet& d = *f.conjunto();
        if (SoloPendientes && !pendiente(&d)) continue;
        // Before the connection a view has no declaration yet: it is completed once connected.
        if (!SoloPendientes && f.prepara && d.IBCamposGet.Count() == 0 && !DataFactu.connected() && !pendiente(&d))
            vistasPendientes_.push_back(&d);
        if (f.prepara) PreparaDataSet(d);
        // The key goes only onto an update that exists; PreparaDataSet empties the update for a
        // dataset with nothing declared, so such a dataset does not get a lone where.
        if (!f.clave.isEmpty() && !d.modifySql.isEmpty()) d.modifySql << f.clave;
        // The update and its key stay, while insert and delete are emptied.
        if (f.vacia) {
            d.deleteSql.clear();
            d.insertSql.clear();
        } else if (!f.borrado.isEmpty()) {
            d.deleteSql = f.borrado;
            // For FArticulos, the head "Delete From Articulos" plus Clave("CodigoArticulos") gives
            // Delete From Articulos where CodigoArticulos = :Old_CodigoArticulos; for FBorrados,
            // whose clave is empty, the head stands alone.
            if (!LlevaCondicion(f.borrado)) d.deleteSql << f.clave;
        }
        // Set after PreparaDataSet, so it stands over the select SelectTabla gave; FLinVentas, for
        // example, then reads only the lines of :Documento, ordered by Documento and Primario.
        if (!f.select.isEmpty()) d.selectSql = f.select;
    }
    for (const FilaFormatos& f : Formatos()) {
        // Formats follow the same queue as the statements: in the pending pass only queued
        // datasets are formatted.
        TIBDataGet& d = *f.conjunto();
        if (SoloPendientes && !pendiente(&d)) continue;
        // A view still waiting for its declaration gets its formats once it has one.
        if (d.IBCamposGet.Count() == 0) continue;
        // The format is applied field by field under each field's name; FTramosDescuentos, for
        // example, gets "##0.00" on Cascada1 to Cascada5.
        for (const QString& campo : f.campos) d.PonFormatoCampo(QString::fromLatin1(f.formato), campo);
    }
}
