// What a screen is given instead of reaching for the data modules on its own: the parts of the
// main and processes modules it works with, the connection and the option records of the current
// data-module set. A small value of references: a screen keeps a copy for its life, which is
// shorter than the set's.
#pragma once

class AccesosFactu;
class ConexionFactu;
class ConjuntosFactu;
class ConsultasFactu;
class DisenosFactu;
class ImpresionFactu;
class LineasFactu;
class ModulosDatos;
class NumeracionFactu;
class OpcionesFactu;
class ParametrosFactu;
class TDMFactu;
class TDMProcesos;
struct FormatosNumericos;
struct OpcionesCompras;
struct OpcionesModulos;
struct OpcionesVentas;
struct TRegistroAp;

class ContextoPantalla {
public:
    // The set's main and processes modules must exist (std::logic_error otherwise).
    explicit ContextoPantalla(ModulosDatos& Modulos);

    // ---- The main module's parts.
    ConexionFactu& Conexion() const;        // the connection and the shared lookup statement
    ConjuntosFactu& Conjuntos() const;      // the documents' datasets
    NumeracionFactu& Numeracion() const;    // master codes and lookups
    LineasFactu& Lineas() const;            // line amounts
    ParametrosFactu& Parametros() const;    // configuration items and the company parameters
    OpcionesFactu& Opciones() const;        // the option loaders
    DisenosFactu& Disenos() const;          // document and label formats
    ConsultasFactu& Consultas() const;      // grouped, receipt and label print queries
    ImpresionFactu& Impresion() const;      // document print queries
    AccesosFactu& Accesos() const;          // access rights and status bar

    // ---- The processes module (receipts, cash customers, pictures, utilities, ...).
    TDMProcesos& Procesos() const { return procesos_; }

    // The main module whole, for the helpers that still take it so (the search fields, the
    // document state it keeps for the screens, its error treatment).
    TDMFactu& Factu() const { return factu_; }

    // ---- The option records of the set.
    TRegistroAp& Ap() const;
    OpcionesVentas& OpVentas() const;
    OpcionesCompras& OpCompras() const;
    OpcionesModulos& OpModulos() const;
    FormatosNumericos& Formatos() const;

    ModulosDatos& Modulos() const { return modulos_; }

private:
    ModulosDatos& modulos_;
    TDMFactu& factu_;
    TDMProcesos& procesos_;
};
