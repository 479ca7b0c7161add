/*
 * Turns a SafeIniStore's signals into user notices: each handler builds a Chinese title and text
 * and emits notice(). watch() connects one store, and the wording after a kept-aside file depends
 * on the AfterKeptAside given there.
 */
#include "storenotifier.h"

#include "safeinistore.h"

#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QTimer>

StoreNotifier::StoreNotifier(QObject* parent)
    : QObject(parent)
{ }

void StoreNotifier::watch(SafeIniStore* store, AfterKeptAside after)
{
    connect(store, &SafeIniStore::fileKeptAside, this,
        [this, after](
            const QString& filePath, const QString& keptAt) { onFileKeptAside(filePath, keptAt, after); });
    connect(store, &SafeIniStore::saveFailed, this, &StoreNotifier::onSaveFailed);
    connect(store, &SafeIniStore::saveWorksAgain, this, &StoreNotifier::onSaveWorksAgain);
    // A file moved aside before watch() left no signal to catch. The zero-delay timer replays it
    // from the event loop, so a receiver connected right after watch() still gets it.
    if (!store->keptAsidePath().isEmpty()) {
        const QString filePath = store->filePath();
        const QString keptAt = store->keptAsidePath();
        QTimer::singleShot(
            0, this, [this, filePath, keptAt, after] { onFileKeptAside(filePath, keptAt, after); });
    }
}

void StoreNotifier::onFileKeptAside(const QString& filePath, const QString& keptAt, AfterKeptAside after)
{
    // With StartsEmpty, the text says nothing from the file was loaded; otherwise it says what
    // could be read was loaded.
    const QString outcome = after == AfterKeptAside::StartsEmpty
        ? QStringLiteral("列表从空开始，原文件中的内容均未载入。")
        : QStringLiteral("能读取的内容已载入。");
    // Shows the file name, the kept-aside path with native separators, and then the outcome.
    emit notice(QStringLiteral("数据文件无法完整读取"),
        QStringLiteral("“%1”已损坏，原文件已原样保存为：\n%2\n%3")
            .arg(QFileInfo(filePath).fileName(), QDir::toNativeSeparators(keptAt), outcome));
}

void StoreNotifier::onSaveFailed(const QString& filePath)
{
    emit notice(QStringLiteral("更改未能保存"),
        QStringLiteral("无法写入“%1”（磁盘已满或没有写入权限？）。更改暂时只保存在内存中，"
                       "下次更改时会再次尝试保存；在此之前请不要退出程序。")
            .arg(QDir::toNativeSeparators(filePath)));
}

void StoreNotifier::onSaveWorksAgain(const QString& filePath)
{
    emit notice(QStringLiteral("保存已恢复"),
        QStringLiteral("“%1”又可以保存了，所有更改都已写入。").arg(QFileInfo(filePath).fileName()));
}
