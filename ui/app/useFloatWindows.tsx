import { useCallback, useEffect, useMemo, type ReactNode, type RefObject } from 'react';
import { encodeBase64 } from '../core/document/base64Bytes';
import type { HexColor } from '../core/document/color';
import { readFloatingViews } from '../core/document/floatingViews';
import type { DocumentTabs } from '../editor/documentTabs';
import type { EditorApi } from '../editor/editorApi';
import type { LoopRange } from '../editor/appView';
import { loopDirection, loopFrameRange } from '../editor/playbackLoop';
import { encodePng } from '../io/encodePng';
import { clampFloatPosition } from '../stage/clampFloatPosition';
import { floatRecordsOf, restoredFloatsOf } from '../stage/floatRecords';
import type { FloatViewActions } from '../stage/floatViewActions';
import { tileRepeats } from '../stage/floatViewGeometry';
import * as model from '../stage/floatWindowModel';
import { PreviewWindow } from '../stage/PreviewWindow';
import { loadPreviewGeometry, savePreviewGeometry } from '../stage/previewGeometry';
import { ReferenceWindow } from '../stage/ReferenceWindow';
import { TerrainWindow } from '../stage/TerrainWindow';
import { terrainSize } from '../core/raster/renderTerrain';
import type { TerrainWindowRequests } from './useTerrainViews';
import { fittedPlacement } from './referencePlacement';
import { decodePngBase64, downscaleImage } from './referenceImages';
import type { FloatWindowStore } from './floatWindowStore';

export interface FloatWindowsInput {
  store: FloatWindowStore;
  editor: EditorApi;
  tabs: DocumentTabs;
  stageRef: RefObject<HTMLElement | null>;
  loopRange: LoopRange | null;
  pickColor: (hex: HexColor) => void;
  /** A picture was laid under the canvas: its frame is adjusted at once. */
  onPlaced: () => void;
  /** What terrain windows ask of the document. */
  terrainRequests: TerrainWindowRequests;
}

export interface FloatWindows {
  /** The menu's Preview Window and Animation Preview. */
  openPreview: (animated: boolean) => void;
  /** A tab pulled out of the tab strip at a pointer position. */
  openTabFloat: (tabId: string, clientX: number, clientY: number) => void;
  /** A picture from the image import kept as a reference window of the active tab. */
  openReferenceImage: (name: string, picture: HTMLCanvasElement) => void;
  /** The window of a terrain of the active tab, opened or brought to the front. */
  openTerrain: (terrainId: string) => void;
  /** The tab's views as the file's `floats` key, or nothing when it has none. */
  floatsExtra: (tabId: string) => Record<string, unknown>;
  /** Restores the views a file opened into the tab holds. */
  restoreFromFile: (tabId: string, record: unknown) => Promise<void>;
  windows: ReactNode;
}

const pngBase64Of = (source: HTMLCanvasElement): string => {
  const context = source.getContext('2d');
  if (!context) return '';
  const rgba = new Uint8Array(context.getImageData(0, 0, source.width, source.height).data.buffer);
  return encodeBase64(encodePng(rgba, source.width, source.height));
};

/** A preview's content size: the document, tripled along each axis its tile mode repeats. */
function contentSize(doc: { width: number; height: number; tile?: Parameters<typeof tileRepeats>[0] }, tiled?: boolean) {
  const { rx, ry } = tileRepeats(doc.tile, tiled);
  return { w: doc.width * rx, h: doc.height * ry };
}

/**
 * The floating windows over the stage: opening them where the user expects, keeping them on the
 * stage when moved, remembering a preview's geometry, saving them with their document and bringing
 * them back when it is opened, and drawing each as its window.
 */
export function useFloatWindows(input: FloatWindowsInput): FloatWindows {
  const { store, editor, tabs, stageRef, loopRange, pickColor, onPlaced, terrainRequests } = input;
  const stageSize = useCallback(() => {
    const box = stageRef.current?.getBoundingClientRect();
    return box ? { width: box.width, height: box.height, left: box.left, top: box.top } : { width: 4000, height: 4000, left: 0, top: 0 };
  }, [stageRef]);

  const docOf = useCallback((tabId: string) => tabs.tabs.find((tab) => tab.id === tabId)?.editor.doc ?? null, [tabs]);

  const nominalWidth = useCallback(
    (view: model.FloatingView): number => {
      if (view.kind === 'image') return Math.max(100, (view.rot % 2 === 1 ? view.height : view.width) * view.zoom);
      const doc = docOf(view.tabId);
      if (!doc) return 100;
      if (view.kind === 'terrain') {
        const terrain = doc.terrains.find((each) => each.id === view.terrainId);
        return Math.max(168, (terrain ? terrainSize(terrain).width : doc.width) * view.zoom + 2);
      }
      const size = contentSize(doc, view.tiled);
      return Math.max(100, view.viewW ?? (view.rot % 2 === 1 ? size.h : size.w) * view.zoom);
    },
    [docOf],
  );

  const openPreview = useCallback(
    (animated: boolean) => {
      const doc = editor.editor.doc;
      const size = contentSize(doc);
      const stage = stageSize();
      const remembered = loadPreviewGeometry();
      const zoom = remembered?.zoom ?? model.defaultPreviewZoom(doc.width, doc.height, size.w, size.h);
      const width = Math.max(100, remembered?.viewW ?? size.w * zoom);
      const frameIdx = Math.max(0, editor.frames.findIndex((frame) => frame.id === editor.activeFrameId));
      const onScreen = remembered !== null && model.isFloatOnScreen(remembered, stage, width);
      const x = onScreen ? remembered.x : Math.max(0, stage.width - width - 24);
      const y = onScreen ? remembered.y : 16;
      const box = onScreen && remembered.viewW !== undefined && remembered.viewH !== undefined ? { w: remembered.viewW, h: remembered.viewH } : undefined;
      store.apply((list) => model.addFloat(list, tabs.activeTabId, x, y, zoom, frameIdx, animated, true, animated ? false : undefined, box));
    },
    [editor, stageSize, store, tabs],
  );

  const openTabFloat = useCallback(
    (tabId: string, clientX: number, clientY: number) => {
      const doc = docOf(tabId);
      if (!doc) return;
      const size = contentSize(doc);
      const stage = stageSize();
      const zoom = model.defaultPreviewZoom(doc.width, doc.height, size.w, size.h);
      const clamp = (value: number, max: number) => Math.min(Math.max(value, 0), Math.max(0, max));
      const x = clamp(clientX - stage.left - (size.w * zoom) / 2, stage.width - 60);
      const y = clamp(clientY - stage.top - 12, stage.height - 60);
      const active = tabId === tabs.activeTabId;
      const frameIdx = active ? Math.max(0, editor.frames.findIndex((frame) => frame.id === editor.activeFrameId)) : 0;
      store.apply((list) => model.addFloat(list, tabId, x, y, zoom, frameIdx, false, active));
    },
    [docOf, editor, stageSize, store, tabs],
  );

  const openReferenceImage = useCallback(
    (name: string, picture: HTMLCanvasElement) => {
      const source = downscaleImage(picture);
      const zoom = model.defaultImageViewZoom(source.width, source.height);
      const x = Math.max(0, stageSize().width - source.width * zoom - 24);
      store.apply((list) => model.addImageFloat(list, tabs.activeTabId, name, source, x, 16, zoom));
    },
    [stageSize, store, tabs],
  );

  const openTerrain = useCallback(
    (terrainId: string) => {
      const terrain = editor.editor.doc.terrains.find((each) => each.id === terrainId);
      if (!terrain || !stageRef.current) return;
      const { width, height } = terrainSize(terrain);
      const zoom = model.defaultTerrainViewZoom(width, height);
      const x = Math.max(0, stageSize().width - width * zoom - 24);
      store.apply((list) => model.addTerrainFloat(list, tabs.activeTabId, terrainId, x, 16, zoom));
    },
    [editor, stageRef, stageSize, store, tabs],
  );

  const floatsExtra = useCallback(
    (tabId: string): Record<string, unknown> => {
      const terrains = docOf(tabId)?.terrains ?? [];
      const records = floatRecordsOf(store.floats, tabId, pngBase64Of, (id) => terrains.findIndex((terrain) => terrain.id === id));
      return records ? { floats: records } : {};
    },
    [docOf, store],
  );

  const restoreFromFile = useCallback(
    async (tabId: string, record: unknown) => {
      const entries = readFloatingViews(record);
      if (entries.length === 0) return;
      const terrainIds = (docOf(tabId)?.terrains ?? []).map((terrain) => terrain.id);
      const restored = await restoredFloatsOf(entries, stageSize(), terrainIds, decodePngBase64);
      store.apply((list) => model.restoreFloats(list, tabId, restored));
    },
    [docOf, stageSize, store],
  );

  // Views of closed tabs go with them.
  const tabIdsKey = tabs.tabs.map((tab) => tab.id).join(',');
  useEffect(() => {
    store.apply((list) => model.pruneFloats(list, new Set(tabIdsKey.split(','))));
  }, [store, tabIdsKey]);

  // A terrain that leaves the active document (deleted, or undone) takes its window with it.
  const activeTabId = tabs.activeTabId;
  const terrainIdsKey = editor.editor.doc.terrains.map((terrain) => terrain.id).join(',');
  useEffect(() => {
    const ids = new Set(terrainIdsKey === '' ? [] : terrainIdsKey.split(','));
    store.apply((list) => model.pruneTerrainFloats(list, activeTabId, ids));
  }, [store, activeTabId, terrainIdsKey]);

  const actionsFor = useCallback(
    (view: model.FloatingView): FloatViewActions => {
      const { id } = view;
      const apply = (action: (list: model.FloatList) => model.FloatList) => store.apply(action);
      const current = () => store.floats.find((float) => float.id === id);
      const rememberGeometry = () => {
        const now = current();
        if (now?.kind === 'doc') savePreviewGeometry(now);
      };
      return {
        focus: () => apply((list) => model.focusFloat(list, id)),
        move: (x, y) => {
          const now = current();
          if (!now) return;
          const stage = stageSize();
          const place = clampFloatPosition(x, y, nominalWidth(now), stage.width, stage.height);
          apply((list) => model.moveFloat(list, id, place.x, place.y));
        },
        zoom: (zoom, box) => apply((list) => model.setFloatZoom(list, id, zoom, box)),
        resizeBox: (w, h, x, y) => apply((list) => model.resizeFloatBox(list, id, w, h, x, y)),
        pan: (x, y) => apply((list) => model.panFloat(list, id, x, y)),
        commitGeometry: rememberGeometry,
        setFrame: (index) => apply((list) => model.setFloatFrame(list, id, index)),
        setSync: (on, frameIdx) => apply((list) => model.setFloatSync(list, id, on, frameIdx)),
        setTabOnly: (tabOnly) => apply((list) => model.setFloatTabOnly(list, id, tabOnly)),
        setVariant: (variantId) => apply((list) => model.setFloatVariant(list, id, variantId)),
        setTiled: (tiled) => apply((list) => model.setFloatTiled(list, id, tiled)),
        setSmooth: (smooth) => apply((list) => model.setFloatSmooth(list, id, smooth)),
        togglePin: () => apply((list) => model.toggleFloatPin(list, id)),
        rotate: (delta) => apply((list) => model.rotateFloat(list, id, delta)),
        flip: (axis) => apply((list) => model.flipFloat(list, id, axis)),
        flipDiag: (diagonal) => apply((list) => model.flipFloatDiag(list, id, diagonal)),
        resetOrient: () => apply((list) => model.resetFloatOrient(list, id)),
        activate: () => tabs.activateTab(view.tabId),
        place: () => {
          const now = current();
          if (now?.kind !== 'image') return;
          store.placeFloat(id, fittedPlacement(editor.canvasSize, { width: now.width, height: now.height }, now.rot));
          onPlaced();
        },
        eyedrop: pickColor,
        close: () => {
          rememberGeometry();
          apply((list) => model.closeFloat(list, id));
        },
      };
    },
    [store, stageSize, nominalWidth, tabs, editor, pickColor, onPlaced],
  );

  const frameIds = editor.frames.map((frame) => frame.id);
  const activeIndex = frameIds.indexOf(editor.activeFrameId);
  const activeLoop = loopFrameRange(frameIds, loopRange);
  const activeDir = loopDirection(editor.tags, activeLoop);
  const eyedropActive = editor.currentTool === 'eyedropper';
  const floats = store.floats;
  const actionsById = useMemo(() => new Map(floats.map((view) => [view.id, actionsFor(view)])), [floats, actionsFor]);
  const windows = model.stackedFloats(floats).map((view) => {
    const hidden = view.tabOnly && view.tabId !== activeTabId;
    const actions = actionsById.get(view.id)!;
    if (view.kind === 'image') {
      if (view.placed) return null;
      return <ReferenceWindow key={view.id} view={view} hidden={hidden} eyedropActive={eyedropActive} actions={actions} />;
    }
    const tab = tabs.tabs.find((candidate) => candidate.id === view.tabId);
    if (!tab) return null;
    const active = view.tabId === activeTabId;
    if (view.kind === 'terrain') {
      const terrainDoc = tab.editor.doc;
      const terrain = terrainDoc.terrains.find((each) => each.id === view.terrainId);
      if (!terrain) return null;
      const frameId = active ? editor.activeFrameId : (terrainDoc.frames[0]?.id ?? '');
      return (
        <TerrainWindow
          key={view.id}
          view={view}
          doc={terrainDoc}
          terrain={terrain}
          frameId={frameId}
          revision={tab.editor.revision}
          hidden={hidden}
          actions={actions}
          onPaint={(patch) => terrainRequests.paint(terrain.id, patch)}
          onBake={() => terrainRequests.bake(terrain.id)}
          onExportPng={() => terrainRequests.exportPng(terrain.id)}
          onSettings={() => terrainRequests.settings(terrain.id)}
          onDelete={() => terrainRequests.delete(terrain.id)}
        />
      );
    }
    const doc = tab.editor.doc;
    const synced = active && view.sync !== false && activeIndex >= 0;
    const frameIdx = synced ? activeIndex : Math.min(Math.max(0, view.frameIdx), Math.max(0, doc.frames.length - 1));
    return (
      <PreviewWindow
        key={view.id}
        title={tab.title}
        view={view}
        document={doc}
        revision={tab.editor.revision}
        livePixels={active && frameIdx === activeIndex ? () => editor.compositePixels : null}
        subscribeLive={editor.subscribePicture}
        frameIdx={frameIdx}
        synced={synced}
        hidden={hidden}
        playbackLoop={active ? activeLoop : null}
        playbackDir={active ? activeDir : 'forward'}
        canSync={active}
        eyedropActive={eyedropActive}
        actions={actions}
      />
    );
  });

  return { openPreview, openTabFloat, openReferenceImage, openTerrain, floatsExtra, restoreFromFile, windows };
}
