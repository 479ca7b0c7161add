#pragma once

#include <QList>
#include <QMap>
#include <QObject>
#include <QRect>
#include <QStringList>
#include <QUrl>

#include <functional>

struct CountDownItem;
class CountDownManager;
class QSoundEffect;
class WidgetWin;

// Owns one desktop window per countdown and keeps them in step with the
// store: builds, updates, shows, hides, rebuilds (when the display level
// changes) and destroys them, and turns their notices into a sound and a
// pop-up request.
class WinMannager : public QObject
{
    Q_OBJECT
public:
    using SoundPlayer = std::function<void()>;
    using AreaSource = std::function<QRect()>;

    explicit WinMannager(CountDownManager* store, QObject* parent = nullptr);
    ~WinMannager() override;

    // "sounds/notification.wav" next to the program, or in the installed data
    // folder (AppFiles).
    static QUrl soundSource();
    // Replaces the notification sound (tests, machines without audio).
    void setSoundPlayer(SoundPlayer player) { m_soundPlayer = std::move(player); }
    // Where new windows open: the available area of the main window's screen
    // (the primary screen's until set).
    void setNewWindowArea(AreaSource area) { m_newWindowArea = std::move(area); }

    WidgetWin* window(const QString& uuid) const { return m_windows.value(uuid); }

    // loadAllItem() in steps, so the start need not wait for every window:
    // startLoading() takes the records in order, each loadSome() builds up to
    // `count` of them and returns true while some remain; the last step gives
    // the start notices. Records deleted meanwhile are skipped.
    void startLoading();
    bool loadSome(int count);
    int windowCount() const { return m_windows.size(); }

signals:
    void deadlineNotice(QString title, QString message);
    void windowShowTmp(QString uuid, bool flag);
    void windowShowAways(QString uuid, bool flag);
    void deleteCountdown(QString uuid);

public slots:
    void handleNewItem(const QString& uuid);
    void handleDeleteItem(const QString& uuid);
    void handleUpdateItem(const QString& uuid);
    void handleShowItem(const QString& uuid);
    void handleCountdownStarted(const QString& uuid);
    void loadAllItem();

private slots:
    void onDeadlineNotice(const QString& uuid, const QString& title, const QString& message);
    void onWindowShowTmp(const QString& uuid, bool flag);

private:
    struct Notice {
        QString uuid;
        QString title;
        QString message;
    };

    void buildWindow(const CountDownItem& item);
    void playSound();
    // Gives the notices collected while loading: one as it is, several as
    // one pop-up that says how many there were.
    void giveLoadNotices();

    CountDownManager* m_store;
    QMap<QString, WidgetWin*> m_windows; // owned, without parent
    SoundPlayer m_soundPlayer;
    AreaSource m_newWindowArea;
    // Made at the first notice: loading it wakes the audio system.
    QSoundEffect* m_sound = nullptr;
    bool m_noSoundDeviceLogged = false;
    // While loading, notices wait here: countdowns that ended (or started)
    // while the program was closed give one pop-up together.
    bool m_loading = false;
    QList<Notice> m_loadNotices;
    QStringList m_toLoad; // uuids still to build, in record order
    QStringList m_loaded; // uuids built by this load
};
