import QtQuick
import QtWebView
import Vorlano

// One attached web surface, drawn as the platform's web view at its viewport (device
// pixels). It loads while it has no viewport, and shows nothing until it has one.
Item {
    id: holder

    required property WebSurface surface
    // Device pixels per logical pixel, as the screens compute their viewports.
    readonly property real ratio: WebSurfaceLayer.devicePixelRatio

    x: surface.viewport.x / ratio
    y: surface.viewport.y / ratio
    width: surface.viewport.width / ratio
    height: surface.viewport.height / ratio
    visible: surface.hasViewport

    WebView {
        id: webView
        objectName: "webView"
        anchors.fill: parent

        onLoadingChanged: function(loadRequest) {
            if (loadRequest.status === WebView.LoadStartedStatus)
                holder.surface.reportLoadStarted(loadRequest.url)
            else if (loadRequest.status === WebView.LoadSucceededStatus)
                holder.surface.reportLoadSucceeded(loadRequest.url)
            else if (loadRequest.status === WebView.LoadFailedStatus)
                holder.surface.reportLoadFailed(loadRequest.url, loadRequest.errorString)
        }
        onTitleChanged: holder.surface.reportTitle(webView.title)
        onUrlChanged: holder.surface.reportLocation(webView.url)
    }

    Connections {
        target: holder.surface
        function onLoadRequested(url) { webView.url = url }
        function onStopRequested() { webView.stop() }
        function onTextRequested(request) {
            webView.runJavaScript("document.body ? document.body.innerText : ''", function(text) {
                holder.surface.reportText(request, text === undefined ? "" : String(text))
            })
        }
        // Only a document the site sent: the engine's own error pages are not its words.
        function onSiteTextRequested(request) {
            webView.runJavaScript("(location.protocol === 'http:' || location.protocol === 'https:')"
                                  + " && document.body ? document.body.innerText : ''", function(text) {
                holder.surface.reportText(request, text ? String(text) : "")
            })
        }
        function onScriptRequested(request, script) {
            webView.runJavaScript(script, function(result) {
                const json = result === undefined ? undefined : JSON.stringify(result)
                holder.surface.reportScriptResult(request, json === undefined ? "null" : json)
            })
        }
    }

    // A page asked for before this view existed.
    Component.onCompleted: if (surface.loading) webView.url = surface.requestedUrl
}
