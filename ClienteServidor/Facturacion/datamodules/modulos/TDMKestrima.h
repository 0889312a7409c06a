// The DMKestrima data module: dental-laboratory datasets and routines. Screens ask it to load a
// patient, clinic, doctor, technician, material or product and then read the current-record
// groups below instead of querying the database themselves.
#pragma once

#include "ClienteServidor/Facturacion/datamodules/modulos/CamposBusqueda.h"

#include <QString>
#include <functional>

#include "ClienteServidor/Facturacion/datamodules/modulos/Procedimiento.h"
#include "IBObjetos/core/TIBAplicacion.h"  // TextoLimitado
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/db/Transaction.h"

class ModulosDatos;
struct TFuenteCampo;

namespace fb {
class DataSet;
}

// What patients, clinics and doctors share: they are accounts told apart by their kind.
struct TCuentaProtesis {
    TextoLimitado<10> Codigo;
    TextoLimitado<50> Denominacion;
    TextoLimitado<9> CodigoCuentas;
    double DtoComercial = 0;
    double DtoProntoPago = 0;
    qint32 FormaPago = 0;
    qint32 Tarifa = 0;
    qint32 CodigoCliente = 0;
    TextoLimitado<2> FormatoFactura;
    TextoLimitado<2> VerObservaciones;
    TextoLimitado<100> Obs1, Obs2, Obs3, Obs4;
};

struct TPacienteActual : TCuentaProtesis {
    TextoLimitado<10> Clinica;
    TextoLimitado<50> Color;
};

struct TClinicaActual : TCuentaProtesis {
    // "0" the clinic is invoiced, "1" the doctor, "2" the patient.
    TextoLimitado<2> TipoFacturacion;
    qint32 Idioma = 0;  // language of the product names on the clinic's documents
};

using TDoctorActual = TCuentaProtesis;

struct TOperarioActual {
    qint32 Codigo = 0;
    TextoLimitado<50> Denominacion;
};

struct TMaterialActual {
    TextoLimitado<10> Codigo;
    TextoLimitado<50> Denominacion;
    double Tarifa1 = 0, Tarifa2 = 0, Tarifa3 = 0, Tarifa4 = 0, Tarifa5 = 0, Tarifa6 = 0;
    TextoLimitado<20> UltimoLote;
    double Merma = 0;
    TextoLimitado<2> VerObservaciones;
};

struct TProductoActual {
    TextoLimitado<10> Codigo;
    TextoLimitado<50> Denominacion;
    TextoLimitado<50> Terapeutica;  // the product's default therapy marks
    double Tarifa1 = 0, Tarifa2 = 0, Tarifa3 = 0, Tarifa4 = 0, Tarifa5 = 0, Tarifa6 = 0;
    TextoLimitado<2> VerObservaciones;
};

// A named command that a laboratory screen executes; the main window, which owns the laboratory
// screens, fills AlEjecutar and acts on the name ("AlbaranesFacturasKestrima",
// "CierraAlbaranesFacturasKestrima").
struct TAccionProtesis {
    QString Name;
    std::function<void(const QString& nombre)> AlEjecutar;
    void Execute() const {
        if (AlEjecutar) AlEjecutar(Name);
    }
};

class TDMKestrima : public CamposBusquedaKestrima {
public:
    explicit TDMKestrima(ModulosDatos& aplicacion);
    TDMKestrima(const TDMKestrima&) = delete;
    TDMKestrima& operator=(const TDMKestrima&) = delete;

    // Each dataset on its own transaction, on the main module's connection.
    fb::Transaction TVPaciente;
    TIBDataGet VPaciente;
    fb::Transaction TVClinica;
    TIBDataGet VClinica;
    fb::Transaction TVDoctor;
    TIBDataGet VDoctor;
    fb::Transaction TVMaterial;
    TIBDataGet VMaterial;
    fb::Transaction TVProducto;
    TIBDataGet VProducto;
    fb::Transaction TVEscandallo;
    TIBDataGet VEscandallo;
    fb::Transaction TVAlbPendiente;
    TIBDataGet VAlbPendiente;
    fb::Transaction TVControlLote;
    TIBDataGet VControlLote;
    fb::Transaction TPNuevoArticulo;
    TProcedimiento SPNuevoArticulo{&TPNuevoArticulo, "PRNUEVOARTICULO"};

    // Current records.
    TPacienteActual PacienteActual;
    TClinicaActual ClinicaActual;
    TDoctorActual DoctorActual;
    TOperarioActual OperarioActual;
    TMaterialActual MaterialActual;
    TProductoActual ProductoActual;

    TAccionProtesis AccionProtesis;
    double DocumentoProtesis = 0;  // key of the job the job screen opens; 0 when none

    void DataModuleCreate();

    // The next code under a root, left in Codigo of the matching group.
    void NuevoCodigoPaciente(const QString& Raiz);
    void NuevoCodigoClinica(const QString& Raiz);
    void NuevoCodigoDoctor(const QString& Raiz);
    void NuevoCodigoMaterial(const QString& Raiz);
    void NuevoCodigoProducto(const QString& Raiz);

    // Loaders: the group takes the code asked for and the record's values (empty when absent).
    void LeePaciente(const QString& Codigo);
    void LeeClinica(const QString& Codigo);
    void LeeDoctor(const QString& Codigo);
    void LeeMaterial(const QString& Codigo);
    void LeeProducto(const QString& Codigo);
    void LeeOperario(qint32 Codigo);

    // Range defaults of the listings: empty when the view has no rows.
    QString PrimeraClinica();
    QString UltimaClinica();
    QString PrimerDoctor();
    QString UltimoDoctor();
    QString PrimerPaciente();
    QString UltimoPaciente();
    QString PrimerProducto();
    QString UltimoProducto();
    QString PrimerMaterial();
    QString UltimoMaterial();

    // True when the product has a bill of materials; a database error reaches the caller.
    bool CuentaComponentesProducto(const QString& Producto);

    // Print events of the laboratory documents.
    // The value of a laboratory print field for the record being printed (Registro): empty when
    // the name is not one of them, "@@@" when a handled field has no value.
    void SacaCampoProtesis(const QString& Nombre, const fb::DataSet& Registro, QString& Salida);
    // Underlines or plain-sets a therapy label of the declaration of conformity by the marks of
    // the header being printed; any other label keeps its font.
    void MarcaTerapeutica(const QString& Texto, TFuenteCampo& Fuente);
    // The union of two therapy-mark lists, in the form the program writes.
    static QString CombinaListasMarcas(const QString& A, const QString& B);

private:
    void NuevoCodigoRaiz(TIBDataGet& Vista, const QStringList& Lineas, const QString& Raiz, int Prefijo,
                         int Ancho, TextoLimitado<10>& Codigo);
    QString RangoVista(TIBDataGet& Vista, const QStringList& Lineas);
    QString ValorProtesis(TIBDataGet& Vista, const QStringList& Lineas, const QString& Parametro,
                          const QString& Valor, const char* Union);
};
