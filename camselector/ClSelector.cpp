/*
 * Wires the selector to the camera-switching window it creates. Signals from the QML side go into
 * the window's slots. The window's camera-change and record-cancel signals, and the registry's
 * list-change signal, are re-emitted by the selector unchanged. The destructor cuts these
 * connections before deleting the window.
 */
#include "ClSelector.h"

#include "ClCamScanner.h"
#include "ClSelectorWidget.h"

#include <QQuickView>

// The window is made without a Qt parent, so nothing deletes it but this selector's destructor.
ClSelector::ClSelector(QQuickView* parent) : QObject(parent), m_pWidget(new ClSelectorWidget)
{
    connect(this, &ClSelector::sigSelector, m_pWidget, &ClSelectorWidget::slotSelector);
    connect(this, &ClSelector::sigConnect, m_pWidget, &ClSelectorWidget::slotConnect);
    connect(this, &ClSelector::sigDisconnect, m_pWidget, &ClSelectorWidget::slotDisconnect);
    connect(this, &ClSelector::sigError, m_pWidget, &ClSelectorWidget::slotError);
    connect(this, &ClSelector::sigStartLive, m_pWidget, &ClSelectorWidget::slotStartLive);
    connect(this, &ClSelector::sigStopLive, m_pWidget, &ClSelectorWidget::slotStopLive);
    connect(this, &ClSelector::sigTeardown, m_pWidget, &ClSelectorWidget::slotTeardown);
    connect(this, &ClSelector::devChanged, m_pWidget, &ClSelectorWidget::devStateChanged);
    connect(this, &ClSelector::sigReconnect, m_pWidget, &ClSelectorWidget::slotReconnect);
    // Signal-to-signal connections: the selector re-emits the window's emissions with the same
    // arguments.
    connect(m_pWidget, &ClSelectorWidget::sigChangeDocCam, this, &ClSelector::sigChangeDocCam);
    connect(m_pWidget, &ClSelectorWidget::sigRecordCancel, this, &ClSelector::sigRecordCancel);
    connect(ClCamScanner::getInstance(), &ClCamScanner::sigCamListChanged, this, &ClSelector::sigCamListChanged);
}

// The window goes with the selector, so that no window outlives the application that shows it.
ClSelector::~ClSelector()
{
    // All three directions are cut before the delete, including the connection from the shared
    // registry instance, so nothing is delivered between this selector and the window while they
    // are torn down.
    disconnect(this, nullptr, m_pWidget, nullptr);
    disconnect(m_pWidget, nullptr, this, nullptr);
    disconnect(ClCamScanner::getInstance(), nullptr, this, nullptr);
    delete m_pWidget;
}
