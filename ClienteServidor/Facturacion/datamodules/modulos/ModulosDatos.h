// The application object of the data modules: creates the fourteen, once, in their fixed order,
// and owns them until the program ends. Code reaches each through its accessor (DMFactu(), ...).
// It also owns the company record and the option records, made fresh with each set and reached
// through TAp(), OpVentas(), OpCompras(), OpModulos() and Formatos().
#pragma once

#include <QString>
#include <QStringList>
#include <memory>

class TDMFactu;
class TDMTablas;
class TDMTeso;
class TDMConta;
class TDMPedidos;
class TDMVistas;
class TDMProcesos;
class TDMProcesosConta;
class TDMTemporales;
class TDMKestrima;
class TDMDCalidad;
class TDMProdu;
class TDMProcesosCalendario;
class TDMDatos;
struct TRegistroAp;
struct OpcionesVentas;
struct OpcionesCompras;
struct OpcionesModulos;
struct FormatosNumericos;

class ModulosDatos {
public:
    static constexpr const char* TituloPrograma = "Kestrima Cliente Servidor";

    // Only one may exist at a time; a second throws std::logic_error.
    explicit ModulosDatos(const QString& titulo = QString::fromLatin1(TituloPrograma));
    ~ModulosDatos();  // the modules go in reverse order, the main one last
    ModulosDatos(const ModulosDatos&) = delete;
    ModulosDatos& operator=(const ModulosDatos&) = delete;

    static ModulosDatos* instancia();

    const QString Title;     // the application title
    int PeriodoTrabajo = 0;  // the working period as a number, set by the main module
    // Set when a version adjustment ends the program: the user must start it again.
    bool RecargaTrasAjuste = false;

    TRegistroAp& Ap() const { return *ap_; }
    OpcionesVentas& OpVentas() const { return *opVentas_; }
    OpcionesCompras& OpCompras() const { return *opCompras_; }
    OpcionesModulos& OpModulos() const { return *opModulos_; }
    FormatosNumericos& Formatos() const { return *formatos_; }

    // Each accessor throws std::logic_error while its module does not exist.
    // The accessor names of the modules, in the order they were created.
    const QStringList& Creados() const { return creados_; }

    TDMFactu& DMFactu() const { return existente(dmFactu_); }
    TDMTablas& DMTablas() const { return existente(dmTablas_); }
    TDMTeso& DMTeso() const { return existente(dmTeso_); }
    TDMConta& DMConta() const { return existente(dmConta_); }
    TDMPedidos& DMPedidos() const { return existente(dmPedidos_); }
    TDMVistas& DMVistas() const { return existente(dmVistas_); }
    TDMProcesos& DMProcesos() const { return existente(dmProcesos_); }
    TDMProcesosConta& DMProcesosConta() const { return existente(dmProcesosConta_); }
    TDMTemporales& DMTemporales() const { return existente(dmTemporales_); }
    TDMKestrima& DMKestrima() const { return existente(dmKestrima_); }
    TDMDCalidad& DMDCalidad() const { return existente(dmDCalidad_); }
    TDMProdu& DMProdu() const { return existente(dmProdu_); }
    TDMProcesosCalendario& DMProcesosCalendario() const { return existente(dmProcesosCalendario_); }
    TDMDatos& DMDatos() const { return existente(dmDatos_); }

private:
    template <class T>
    static T& existente(const std::unique_ptr<T>& modulo) {
        if (!modulo) falta();
        return *modulo;
    }
    [[noreturn]] static void falta();
    template <class T>
    void crea(std::unique_ptr<T>& modulo, const char* nombre);
    void destruye();

    QStringList creados_;
    // Before the modules, which read them from their constructors on.
    const std::unique_ptr<TRegistroAp> ap_;
    const std::unique_ptr<OpcionesVentas> opVentas_;
    const std::unique_ptr<OpcionesCompras> opCompras_;
    const std::unique_ptr<OpcionesModulos> opModulos_;
    const std::unique_ptr<FormatosNumericos> formatos_;
    std::unique_ptr<TDMFactu> dmFactu_;
    std::unique_ptr<TDMTablas> dmTablas_;
    std::unique_ptr<TDMTeso> dmTeso_;
    std::unique_ptr<TDMConta> dmConta_;
    std::unique_ptr<TDMPedidos> dmPedidos_;
    std::unique_ptr<TDMVistas> dmVistas_;
    std::unique_ptr<TDMProcesos> dmProcesos_;
    std::unique_ptr<TDMProcesosConta> dmProcesosConta_;
    std::unique_ptr<TDMTemporales> dmTemporales_;
    std::unique_ptr<TDMKestrima> dmKestrima_;
    std::unique_ptr<TDMDCalidad> dmDCalidad_;
    std::unique_ptr<TDMProdu> dmProdu_;
    std::unique_ptr<TDMProcesosCalendario> dmProcesosCalendario_;
    std::unique_ptr<TDMDatos> dmDatos_;
};

// The modules as the rest of the program reaches them. Each throws std::logic_error when the
// module does not exist (yet).
TDMFactu& DMFactu();
TDMTablas& DMTablas();
TDMTeso& DMTeso();
TDMConta& DMConta();
TDMPedidos& DMPedidos();
TDMVistas& DMVistas();
TDMProcesos& DMProcesos();
TDMProcesosConta& DMProcesosConta();
TDMTemporales& DMTemporales();
TDMKestrima& DMKestrima();
TDMDCalidad& DMDCalidad();
TDMProdu& DMProdu();
TDMProcesosCalendario& DMProcesosCalendario();
TDMDatos& DMDatos();
