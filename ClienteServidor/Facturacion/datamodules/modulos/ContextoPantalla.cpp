/*
 * Gives a screen one object through which to reach the data modules. Ten accessors return the same
 * DMFactu object, each under a different interface type. The option, format and Ap accessors pass
 * straight to the ModulosDatos.
 */
#include "ClienteServidor/Facturacion/datamodules/modulos/ContextoPantalla.h"

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMProcesos.h"

// The references are taken once, at construction, so the ModulosDatos must outlive the context.
ContextoPantalla::ContextoPantalla(ModulosDatos& Modulos)
    : modulos_(Modulos), factu_(Modulos.DMFactu()), procesos_(Modulos.DMProcesos()) {}

ConexionFactu& ContextoPantalla::Conexion() const { return factu_; }
ConjuntosFactu& ContextoPantalla::Conjuntos() const { return factu_; }
NumeracionFactu& ContextoPantalla::Numeracion() const { return factu_; }
LineasFactu& ContextoPantalla::Lineas() const { return factu_; }
ParametrosFactu& ContextoPantalla::Parametros() const { return factu_; }
OpcionesFactu& ContextoPantalla::Opciones() const { return factu_; }
DisenosFactu& ContextoPantalla::Disenos() const { return factu_; }
ConsultasFactu& ContextoPantalla::Consultas() const { return factu_; }
ImpresionFactu& ContextoPantalla::Impresion() const { return factu_; }
AccesosFactu& ContextoPantalla::Accesos() const { return factu_; }

// These ask modulos_ on each call instead of keeping their own reference.
TRegistroAp& ContextoPantalla::Ap() const { return modulos_.Ap(); }
OpcionesVentas& ContextoPantalla::OpVentas() const { return modulos_.OpVentas(); }
OpcionesCompras& ContextoPantalla::OpCompras() const { return modulos_.OpCompras(); }
OpcionesModulos& ContextoPantalla::OpModulos() const { return modulos_.OpModulos(); }
FormatosNumericos& ContextoPantalla::Formatos() const { return modulos_.Formatos(); }
