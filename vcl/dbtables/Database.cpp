/*
 * A named database connection component: on connect it resolves an alias or a driver name and its
 * parameters into a driver connection, and it tracks the data sets registered as its clients. Each
 * instance joins a process-wide list when constructed and leaves it when destroyed; FindDatabase
 * searches that list by DatabaseName without regard to case. The alias, driver and database name
 * refuse changes while connected, and a Connected value read during loading waits for Loaded.
 * Disconnecting closes the registered data sets, rolls back every open transaction level and drops
 * the connection.
 */
#include "vcl/dbtables/Database.h"

#include "vcl/db/Consts.h"
#include "vcl/db/DataSet.h"
#include "vcl/db/Errors.h"
#include "vcl/dbtables/Aliases.h"

using namespace DBConsts;

namespace {
// A function-local static, built on first use; the list holds the components without owning them.
QList<TDatabase*>& Databases() {
    static QList<TDatabase*> list;
    return list;
}
} // namespace

TDatabase::TDatabase(TComponent* AOwner) : TComponent(AOwner), params_(new TStringList) {
    Databases().append(this);
}

TDatabase::~TDatabase() {
    Databases().removeOne(this);
    // After BeforeDestruction has run, this second call does nothing, as DoDisconnect returns at
    // once without a connection.
    DoDisconnect();
    delete params_;
}

void TDatabase::BeforeDestruction() {
    // The data sets are closed while this object is still whole, before the base class's teardown.
    Destroying();
    DoDisconnect();
    TComponent::BeforeDestruction();
}

TDatabase* TDatabase::FindDatabase(const String& DatabaseName) {
    // An empty name never matches, so databases without a name cannot be found.
    if (DatabaseName.isEmpty()) return nullptr;
    for (TDatabase* db : Databases())
        if (db->databaseName_.compare(DatabaseName, Qt::CaseInsensitive) == 0) return db;
    return nullptr;
}

void TDatabase::SetAliasName(const String& Value) {
    if (Connected()) DatabaseError(QString::fromLatin1(SDatabaseOpen), this);
    aliasName_ = Value;
    // Alias and driver exclude each other: a non-empty value clears the other, an empty one leaves
    // it.
    if (!Value.isEmpty()) driverName_.clear();
}

void TDatabase::SetDriverName(const String& Value) {
    if (Connected()) DatabaseError(QString::fromLatin1(SDatabaseOpen), this);
    driverName_ = Value;
    if (!Value.isEmpty()) aliasName_.clear();
}

void TDatabase::SetDatabaseName(const String& Value) {
    // A change of letter case alone is taken without checks, even while connected.
    if (Value.compare(databaseName_, Qt::CaseInsensitive) == 0) {
        databaseName_ = Value;
        return;
    }
    if (Connected()) DatabaseError(QString::fromLatin1(SDatabaseOpen), this);
    // While the component is loading, no duplicate check is made.
    if (!(ComponentState() & (csLoading | csReading))) {
        TDatabase* other = FindDatabase(Value);
        if (other && other != this) DatabaseErrorFmt(SDuplicateDatabaseName, {Value}, this);
    }
    databaseName_ = Value;
}

void TDatabase::SetParams(TStrings* Value) {
    params_->Assign(Value);
}

void TDatabase::SetConnected(bool Value) {
    // During loading the value is only kept; Loaded connects.
    if (ComponentState() & (csLoading | csReading)) {
        streamedConnected_ = Value;
        return;
    }
    if (Value == Connected()) return;
    if (Value)
        DoConnect();
    else
        DoDisconnect();
}

void TDatabase::Loaded() {
    TComponent::Loaded();
    if (streamedConnected_) {
        // Cleared before connecting, so a failed connect is not tried again.
        streamedConnected_ = false;
        SetConnected(true);
    }
}

void TDatabase::DoConnect() {
    // Used when there is no alias; with an alias, FindAlias overwrites it with the alias's driver.
    String driverName = driverName_;
    TStringList params;
    if (!aliasName_.isEmpty()) {
        if (!FindAlias(aliasName_, driverName, &params)) DatabaseErrorFmt(SAliasNotFound, {aliasName_}, this);
        // Parameters of the component add to or override the alias's.
        for (int i = 0; i < params_->Count(); ++i) {
            const String key = params_->Names(i);
            // Keys are upper-cased to meet the alias's upper-cased keys; example: alias PATH=/a
            // and component path=/b leave PATH=/b.
            if (!key.isEmpty()) params.SetValues(key.toUpper(), params_->Values(key));
        }
    } else {
        if (driverName.isEmpty()) {
            // With neither alias nor driver, a database with no name reports the missing name.
            if (databaseName_.isEmpty()) DatabaseError(QString::fromLatin1(SDatabaseNameMissing), this);
            // A named database without alias or driver is reported as an unknown alias of that
            // name.
            DatabaseErrorFmt(SAliasNotFound, {databaseName_}, this);
        }
        for (int i = 0; i < params_->Count(); ++i) {
            const String key = params_->Names(i);
            if (!key.isEmpty()) params.SetValues(key.toUpper(), params_->Values(key));
        }
    }
    const auto driver = FindDbDriver(driverName);
    if (!driver) DatabaseErrorFmt(SUnknownDriver, {driverName}, this);
    // SQLite needs a PATH; checking before Connect lets the error name the alias or the database.
    if (driver->Name().compare(QLatin1String(mox::dbtables::SQLiteDriverName), Qt::CaseInsensitive) == 0 &&
        params.Values(QStringLiteral("PATH")).isEmpty())
        DatabaseErrorFmt(SDatabaseFileMissing, {aliasName_.isEmpty() ? databaseName_ : aliasName_}, this);
    try {
        connection_ = driver->Connect(&params);
    } catch (const EDatabaseError& e) {
        // The program's own copy of the sample: the user can have a fresh one.
        const String path = params.Values(QStringLiteral("PATH"));
        // Only the demo alias pointing at the program's own copy gets the message about a damaged
        // sample; any other failure is raised again as it was.
        if (aliasName_.compare(QString::fromLatin1(mox::dbtables::DemoAlias), Qt::CaseInsensitive) == 0 &&
            path == SampleDatabaseLocation())
            DatabaseErrorFmt(SSampleDatabaseDamaged, {e.Message(), path}, this);
        throw;
    }
}

void TDatabase::DoDisconnect() {
    if (!connection_) return;
    // Iterates over a copy, since closing a data set may unregister it; the contains check skips
    // sets that an earlier Close removed.
    const QList<TDataSet*> sets = dataSets_;
    for (TDataSet* ds : sets)
        if (dataSets_.contains(ds)) ds->Close();
    dataSets_.clear();
    // Each Rollback undoes one nesting level, until none is left.
    while (connection_->TransactionDepth() > 0)
        connection_->Rollback();
    connection_.reset();
}

TDbConnection* TDatabase::Connection() const {
    // Raises instead of returning null while disconnected.
    if (!connection_) DatabaseError(QString::fromLatin1(SDatabaseClosed), this);
    return connection_.get();
}

void TDatabase::StartTransaction() {
    TDbConnection* c = Connection();
    // User transactions do not nest here, though the connection's do.
    if (c->TransactionDepth() > 0) DatabaseError(QString::fromLatin1(SInTransaction), this);
    c->StartUserTransaction();
}

void TDatabase::Commit() {
    TDbConnection* c = Connection();
    if (c->TransactionDepth() == 0) DatabaseError(QString::fromLatin1(SNotInTransaction), this);
    c->Commit();
}

void TDatabase::Rollback() {
    TDbConnection* c = Connection();
    if (c->TransactionDepth() == 0) DatabaseError(QString::fromLatin1(SNotInTransaction), this);
    c->Rollback();
    // The data sets show what the database holds again.
    for (TDataSet* ds : dataSets_)
        if (ds->Active() && ds->State() == dsBrowse) ds->Refresh();
}

bool TDatabase::InTransaction() const {
    // Unlike Connection, this never raises: it is false while disconnected.
    return connection_ && connection_->TransactionDepth() > 0;
}

void TDatabase::GetTableNames(TStrings* List) {
    List->Clear();
    for (const String& name : Connection()->TableNames())
        List->Add(name);
}

void TDatabase::RegisterClient(TDataSet* DataSet) {
    // Registering twice keeps one entry.
    if (!dataSets_.contains(DataSet)) dataSets_.append(DataSet);
}

void TDatabase::UnregisterClient(TDataSet* DataSet) {
    dataSets_.removeOne(DataSet);
}
