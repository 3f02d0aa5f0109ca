import { useCallback, useLayoutEffect, useMemo, useRef, type MouseEvent as ReactMouseEvent } from 'react';
import { useContextMenu } from '../chrome/contextMenu';
import { useShortcutText } from '../chrome/shortcutText';
import { pixelKey } from '../core/document/selectionSet';
import { brushStamp } from '../core/raster/brushStamp';
import { SelectionMaskMemo } from '../editor/selectionMask';
import { useSettings } from '../editor/settingsContext';
import { isBrushTool } from '../editor/toolTables';
import { useUiText } from '../editor/uiLanguage';
import { canvasMenuItems, marginMenuItems } from './canvasMenus';
import type { CanvasStageProps } from './canvasStageProps';
import { cellsInView, emptyCellRegion, type CellRegion } from './cellRegion';
import { CellSetPicture } from './cellSetPicture';
import styles from './CanvasStage.module.css';
import { contentBoxOrigin } from './contentBoxOrigin';
import { DocumentImagePool } from './documentImagePool';
import type { DraftInputs } from './draftCells';
import { FloatingPicture } from './floatingPicture';
import { baseGridLines, isoGuideLines } from './guideLines';
import { NavigationOverlay } from './NavigationOverlay';
import { OnionSkinPicture } from './onionSkinPicture';
import { paintBaseLayer, type BaseLayerScene } from './paintBaseLayer';
import { floatingOverflowBox, overflowShadowRoom } from './paintFloatingPixels';
import type { StageGuides } from './paintGuides';
import { paintTileNeighbours } from './paintTileNeighbours';
import { cellOnCanvas, pointerCell } from './pointerCell';
import { RegionRaster } from './regionRaster';
import { stageSettings } from './stageSettings';
import { tileRing } from './tileRing';
import { usePaintedView } from './usePaintedView';
import { useLiveLayer, type LiveSceneInputs, type OverflowInputs } from './useLiveLayer';
import { useReducedMotion } from './useReducedMotion';
import { useStableList } from './useStableList';
import { useStageNavigation } from './useStageNavigation';
import { SessionOverlays } from './SessionOverlays';
import { SizeBadge } from './SizeBadge';
import { sizeBadgeRect } from './sizeBadge';
import type { StagePointerView } from './pointerMachines/pointerMachine';
import { selectionDraftBounds } from './selectionDraftBounds';
import { eyedropperCursor } from './stageCursors';
import { StageTextBox } from './StageTextBox';
import { useStagePointer } from './useStagePointer';
import { useRenderOnSignal } from './useRenderOnSignal';

const noFrames: readonly Uint8Array[] = [];
const noTerrainBases: never[] = [];
const noSlices: never[] = [];

/** A region moved by whole cells. */
function shifted(region: CellRegion, dx: number, dy: number): CellRegion {
  return region.width === 0 ? region : { ...region, x: region.x + dx, y: region.y + dy };
}

/** Places a canvas over the cells it covers (inside a box whose origin is the corner of cell (0, 0) of `origin`). */
function layerBox(region: CellRegion, pixelSize: number, extra = 0) {
  return {
    width: region.width * pixelSize + (region.width > 0 ? extra : 0),
    height: region.height * pixelSize + (region.height > 0 ? extra : 0),
    style: { left: region.x * pixelSize, top: region.y * pixelSize },
  };
}

/**
 * The drawing surface: the active frame at the current pixel size with everything that is not
 * document content around and over it. The stage owns no document data; every picture arrives as
 * a prop. It paints only what the scroll area can show (plus a margin), at document resolution
 * scaled up, so neither a large zoom nor a large canvas asks for a canvas the browser refuses:
 * the picture, drafts, guides and slices on a lower canvas, what follows the pointer and the
 * marching ants on an upper one that animation frames repaint alone.
 */
export function CanvasStage(props: CanvasStageProps) {
  const { canvasSize, currentTool: tool, scrollHostRef } = props;
  const { width, height } = canvasSize;
  const pixelSize = props.pixelSize ?? 16;
  const { settings } = useSettings();
  const look = useMemo(() => stageSettings(settings), [settings]);
  const reducedMotion = useReducedMotion();

  const scrollRef = useRef<HTMLElement | null>(null);
  const sheetRef = useRef<HTMLDivElement>(null);
  const baseRef = useRef<HTMLCanvasElement>(null);
  const liveRef = useRef<HTMLCanvasElement>(null);
  const tileRef = useRef<HTMLCanvasElement>(null);
  const overflowRef = useRef<HTMLCanvasElement>(null);
  const attachScrollArea = useCallback(
    (element: HTMLDivElement | null) => {
      scrollRef.current = element;
      if (scrollHostRef) scrollHostRef.current = element;
    },
    [scrollHostRef],
  );

  // Canvases and caches at document resolution, made again for another document size.
  const resources = useMemo(
    () => ({
      images: new DocumentImagePool(width, height),
      onion: new OnionSkinPicture(width, height),
      tileImages: new DocumentImagePool(width, height),
      raster: new RegionRaster(),
      selectionMask: new SelectionMaskMemo(),
      selection: new CellSetPicture(),
      usage: new CellSetPicture(),
      floating: new FloatingPicture(),
    }),
    [width, height],
  );

  const view = usePaintedView(scrollRef, sheetRef, pixelSize, width, height);
  const region = useMemo(
    () => (view ? cellsInView(view, { x: 0, y: 0 }, pixelSize, width, height, 0) : emptyCellRegion),
    [view, pixelSize, width, height],
  );

  // ── The lower layer ─────────────────────────────────────────────────────
  useRenderOnSignal(props.subscribePixels);
  const composite = props.pixels();
  const before = useStableList(props.onionPrev?.() ?? noFrames);
  const after = useStableList(props.onionNext?.() ?? noFrames);
  const onion = useMemo(
    () =>
      before.length > 0 || after.length > 0
        ? {
            before,
            after,
            beforeColor: look.onionBeforeColor,
            afterColor: look.onionAfterColor,
            position: look.onionPosition,
          }
        : null,
    [before, after, look.onionBeforeColor, look.onionAfterColor, look.onionPosition],
  );

  const baseSize = props.baseGrid?.baseSize ?? null;
  const baseIso = props.baseGrid?.iso ?? false;
  const baseLines = useMemo(
    () => (baseSize === null ? [] : baseGridLines(width, height, { baseSize, iso: baseIso })),
    [width, height, baseSize, baseIso],
  );
  const { tileW, ratioW, ratioH } = look.isoGuide;
  const isoLines = useMemo(
    () => (props.showIsoGuide ? isoGuideLines(width, height, { tileW, ratioW, ratioH }) : []),
    [props.showIsoGuide, width, height, tileW, ratioW, ratioH],
  );
  const showPixelGrid = (props.showGrid ?? true) && pixelSize >= look.gridMinZoom;
  const showBaseGrid = baseSize !== null && pixelSize >= look.baseGridMinZoom;
  const showIsoGuide = props.showIsoGuide === true && pixelSize >= look.isoGuideMinZoom;
  const terrainBases = props.terrainBases ?? noTerrainBases;
  const guides = useMemo<StageGuides>(
    () => ({
      pixelGridColor: showPixelGrid ? look.gridColor : null,
      baseGrid: showBaseGrid ? { lines: baseLines, color: look.baseGridColor } : null,
      terrainBases,
      terrainColor: look.baseGridColor,
      isoGuide: showIsoGuide ? { lines: isoLines, color: look.isoGuideColor } : null,
    }),
    [showPixelGrid, showBaseGrid, showIsoGuide, baseLines, isoLines, terrainBases, look],
  );

  const currentColor = props.currentColor ?? null;
  const draftInputs = useMemo<DraftInputs>(
    () => ({
      width,
      height,
      currentTool: tool,
      currentColor,
      symmetry: props.symmetry ?? null,
      tile: props.tile ?? null,
      shapeDither: props.shapeDither ?? null,
      shapeOutline: props.shapeOutline ?? null,
      isoSnap: props.isoSnap ? look.isoSnap : null,
      isoShapeKind: props.isoShapeKind ?? 'cube',
      isoFaces: props.isoFaces ?? null,
      isoEdges: props.isoEdges ?? null,
      isoChamfer: props.isoChamfer ?? 0,
      isoRatio: { ratioW, ratioH },
    }),
    [
      width,
      height,
      tool,
      currentColor,
      props.symmetry,
      props.tile,
      props.shapeDither,
      props.shapeOutline,
      props.isoSnap,
      look.isoSnap,
      props.isoShapeKind,
      props.isoFaces,
      props.isoEdges,
      props.isoChamfer,
      ratioW,
      ratioH,
    ],
  );
  const selection = props.selection ?? null;
  const floating = props.floating ?? null;
  const pointerView: StagePointerView = {
    tool,
    width,
    height,
    pixelSize,
    selection,
    selectionMode: props.selectionMode ?? 'new',
    floating,
    symmetry: props.symmetry ?? null,
    tile: props.tile ?? null,
    slices: props.slices ?? noSlices,
    selectedSliceId: props.selectedSliceId ?? null,
    penRightClick: props.penRightClick ?? 'menu',
    lassoFillMode: props.lassoFillMode ?? 'freehand',
    lassoSelectMode: props.lassoSelectMode ?? 'freehand',
    isoRatio: { ratioW, ratioH },
    isoLattice: props.showIsoGuide ? look.isoGuide : null,
    isoSnap: props.isoSnap ? look.isoSnap : null,
    isoShapeKind: props.isoShapeKind ?? 'cube',
    isoChamfer: props.isoChamfer ?? 0,
    isoDraftKey: props.isoDraftKey ?? '',
    moveArmed: props.moveArmed ?? false,
    transformOpen: props.transformOpen ?? false,
    modalOpen: props.modalOpen ?? false,
  };
  const { drafts, pointer, handlers } = useStagePointer(sheetRef, pointerView, props);
  const draftScene = useMemo(
    () => ({ inputs: draftInputs, drafts, gradient: props.gradientSpec ?? null, selection }),
    [draftInputs, drafts, props.gradientSpec, selection],
  );

  const slices = props.slices ?? noSlices;
  const slicesShown = props.showSlices === true || tool === 'slice';
  const sliceScene = useMemo(
    () => (slicesShown ? { slices, selectedId: props.selectedSliceId ?? null, withHandles: tool === 'slice' } : null),
    [slicesShown, slices, props.selectedSliceId, tool],
  );

  const baseScene = useMemo<BaseLayerScene>(
    () => ({
      width,
      height,
      pixelSize,
      region,
      composite,
      onion,
      partUnderlay: props.partUnderlay ?? null,
      underlay: props.underlay ?? null,
      drafts: draftScene,
      guides,
      symmetry: props.symmetry ?? null,
      slices: sliceScene,
    }),
    [
      width,
      height,
      pixelSize,
      region,
      composite,
      onion,
      props.partUnderlay,
      props.underlay,
      draftScene,
      guides,
      props.symmetry,
      sliceScene,
    ],
  );

  // ── Tile neighbours ─────────────────────────────────────────────────────
  const ring = props.tile ? tileRing(props.tile, look.tileRings) : null;
  const ringAcross = ring?.across ?? 0;
  const ringDown = ring?.down ?? 0;
  const ringRegion = useMemo(() => {
    if (!view || !props.tile) return emptyCellRegion;
    const origin = { x: -ringAcross * width * pixelSize, y: -ringDown * height * pixelSize };
    const columns = (2 * ringAcross + 1) * width;
    const rows = (2 * ringDown + 1) * height;
    const inRing = cellsInView(view, origin, pixelSize, columns, rows, 0);
    return shifted(inRing, -ringAcross * width, -ringDown * height);
  }, [view, props.tile, ringAcross, ringDown, width, height, pixelSize]);
  const tileComposite = props.tilePixels?.() ?? null;

  useLayoutEffect(() => {
    const ctx = baseRef.current?.getContext('2d');
    if (!ctx) return;
    const picture = paintBaseLayer(ctx, baseScene, resources);
    const tileCtx = tileRef.current?.getContext('2d');
    if (!tileCtx || ringAcross + ringDown === 0) return;
    resources.tileImages.beginPaint();
    const source = (tileComposite && resources.tileImages.picture(tileComposite)) ?? picture;
    if (!source) return;
    paintTileNeighbours(tileCtx, source, {
      width,
      height,
      pixelSize,
      ring: { across: ringAcross, down: ringDown },
      region: ringRegion,
      dim: look.tileDim,
      seams: look.tileSeams,
    });
  }, [baseScene, resources, tileComposite, ringAcross, ringDown, ringRegion, width, height, pixelSize, look]);

  // ── The upper layer ─────────────────────────────────────────────────────
  const colorUsage = props.colorUsage ?? null;
  const stamp = useMemo(() => (props.brush && isBrushTool(tool) ? brushStamp(props.brush) : null), [props.brush, tool]);
  const liveScene = useMemo<LiveSceneInputs>(
    () => ({
      width,
      height,
      pixelSize,
      region,
      tool,
      currentColor,
      brushStamp: stamp,
      cursorSnap: look.cursorSnap,
      drafts,
      floating,
      tile: props.tile ?? null,
      textPreview: props.textPreview ?? null,
      colorUsage,
      blink: !reducedMotion,
      selection,
    }),
    [
      width,
      height,
      pixelSize,
      region,
      tool,
      currentColor,
      stamp,
      look.cursorSnap,
      drafts,
      floating,
      props.tile,
      props.textPreview,
      colorUsage,
      reducedMotion,
      selection,
    ],
  );
  const overflowBox = floating ? floatingOverflowBox(floating, width, height) : null;
  const overflowRegion = useMemo(() => {
    if (!view || !overflowBox) return emptyCellRegion;
    const origin = { x: overflowBox.x * pixelSize, y: overflowBox.y * pixelSize };
    const inBox = cellsInView(view, origin, pixelSize, overflowBox.width, overflowBox.height, 0);
    return shifted(inBox, overflowBox.x, overflowBox.y);
    // The box is rebuilt on every render; its numbers are what counts.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [view, pixelSize, overflowBox?.x, overflowBox?.y, overflowBox?.width, overflowBox?.height]);
  const framed = !(tool === 'move' && props.moveFrame);
  const overflow = useMemo<OverflowInputs | null>(
    () => (floating ? { floating, tile: props.tile ?? null, region: overflowRegion, framed } : null),
    [floating, props.tile, overflowRegion, framed],
  );
  const animating =
    (selection !== null && selection.size > 0) ||
    drafts.selectionDrag !== null ||
    floating !== null ||
    (colorUsage !== null && colorUsage.size > 0 && !reducedMotion);
  const followsPointer = (stamp !== null && isBrushTool(tool)) || (tool === 'text' && !!props.textPreview);
  const setHover = useLiveLayer({
    canvasRef: liveRef,
    overflowRef,
    scene: liveScene,
    overflow,
    resources,
    animating,
    followsPointer,
    whiffNonce: props.whiffNonce ?? 0,
    reducedMotion,
  });

  const { onHover } = props;
  const trackPointer = useCallback(
    (event: ReactMouseEvent<HTMLElement>) => {
      const sheet = sheetRef.current;
      if (!sheet) return;
      const cell = pointerCell(event.clientX, event.clientY, contentBoxOrigin(sheet), pixelSize);
      const inside = cellOnCanvas(cell, width, height);
      setHover(inside ? cell : null);
      onHover?.(inside ? { x: cell.x, y: cell.y } : null);
    },
    [pixelSize, width, height, setHover, onHover],
  );
  const leave = useCallback(() => {
    setHover(null);
    onHover?.(null);
  }, [setHover, onHover]);

  const text = useUiText();
  const shortcut = useShortcutText();
  const openMenu = useContextMenu();
  const openCanvasMenu = (event: ReactMouseEvent<HTMLElement>) => {
    event.stopPropagation();
    if (pointer.takeSuppressedMenu()) {
      openMenu(event, []);
      return;
    }
    const sheet = sheetRef.current!;
    const cell = pointerCell(event.clientX, event.clientY, contentBoxOrigin(sheet), pixelSize);
    const items = canvasMenuItems({
      text,
      shortcut,
      menu: props,
      floating,
      onSelection: selection?.has(pixelKey(cell.x, cell.y)) ?? false,
      rightButtonTaken:
        tool === 'pen' && (props.penRightClick ?? 'menu') !== 'menu' && !event.shiftKey && floating === null,
      warpTool: tool === 'transform' || tool === 'puppet' || tool === 'mesh',
    });
    openMenu(event, items);
  };
  const openMarginMenu = (event: ReactMouseEvent<HTMLElement>) => openMenu(event, marginMenuItems({ text, shortcut, menu: props }));
  const pressMargin = (event: ReactMouseEvent<HTMLElement>) => {
    // Only presses on the margin itself: the scroll area or the wrapper around the artboard.
    const onMargin = event.target === event.currentTarget || event.target === event.currentTarget.firstChild;
    if (onMargin && event.button === 0 && tool === 'eyedropper' && props.onScreenEyedrop) props.onScreenEyedrop();
  };

  const badgeRect = sizeBadgeRect(
    props.transformOpen ?? false,
    drafts.selectionDrag && selectionDraftBounds(drafts.selectionDrag, { width, height, pixelSize }),
    floating,
  );

  const navigation = useStageNavigation({
    spaceZoom: props.spaceZoom ?? false,
    spacePan: props.spacePan ?? false,
    currentTool: tool,
    pixelSize,
    scrollHostRef: scrollRef,
    onZoomScrub: props.onZoomScrub,
    onZoomMarquee: props.onZoomMarquee,
    onZoomStep: props.onZoomStep,
  });

  const base = layerBox(region, pixelSize);
  const ringOffsetX = ringAcross * width * pixelSize;
  const ringOffsetY = ringDown * height * pixelSize;
  const tileBox = layerBox(shifted(ringRegion, ringAcross * width, ringDown * height), pixelSize);
  const overflowLayer = layerBox(overflowRegion, pixelSize, overflowShadowRoom);
  return (
    <div className={styles.stage} data-stage="">
      <div
        ref={attachScrollArea}
        className={styles.scrollArea}
        data-stage-scroll=""
        style={tool === 'eyedropper' && props.onScreenEyedrop ? { cursor: eyedropperCursor } : undefined}
        onContextMenu={openMarginMenu}
        onMouseDown={pressMargin}
      >
        <div className={styles.scrollContent}>
          <div
            className={styles.artboard}
            data-commit-shield=""
            onContextMenu={openCanvasMenu}
          >
            <div
              ref={sheetRef}
              className={`${styles.sheet} checker`}
              data-stage-canvas=""
              data-tiled={ring !== null}
              style={{ width: width * pixelSize, height: height * pixelSize }}
              onMouseDown={handlers.onMouseDown}
              onMouseMove={(event) => {
                trackPointer(event);
                handlers.onMouseMove(event);
              }}
              onMouseUp={handlers.onMouseUp}
              onMouseLeave={() => {
                leave();
                handlers.onMouseLeave();
              }}
              onDoubleClick={handlers.onDoubleClick}
            >
              {ring && (
                <div
                  className={`${styles.tileRing} checker`}
                  style={{
                    left: -ringOffsetX,
                    top: -ringOffsetY,
                    width: (2 * ringAcross + 1) * width * pixelSize,
                    height: (2 * ringDown + 1) * height * pixelSize,
                    backgroundPosition:
                      `${ringOffsetX}px ${ringOffsetY}px, ` +
                      `calc(${ringOffsetX}px + var(--checker-tile-size) / 2) calc(${ringOffsetY}px + var(--checker-tile-size) / 2)`,
                  }}
                >
                  <canvas
                    ref={tileRef}
                    className={styles.layer}
                    data-stage-layer="tile"
                    width={tileBox.width}
                    height={tileBox.height}
                    style={tileBox.style}
                  />
                </div>
              )}
              <canvas
                ref={baseRef}
                className={styles.layer}
                data-stage-layer="base"
                width={base.width}
                height={base.height}
                style={base.style}
              />
              <canvas
                ref={liveRef}
                className={styles.layer}
                data-stage-layer="live"
                width={base.width}
                height={base.height}
                style={base.style}
              />
              {floating && (
                <canvas
                  ref={overflowRef}
                  className={styles.overflow}
                  data-stage-layer="overflow"
                  width={overflowLayer.width}
                  height={overflowLayer.height}
                  style={overflowLayer.style}
                />
              )}
              <SessionOverlays props={props} pixelSize={pixelSize} />
            </div>
            {tool === 'text' && drafts.textAnchor && (
              <StageTextBox
                anchor={drafts.textAnchor}
                pixelSize={pixelSize}
                previewHeight={props.textPreview?.height ?? null}
                text={props.textDraft ?? ''}
                onChange={props.onTextDraftChange}
                onStamp={() => {
                  const anchor = drafts.textAnchor!;
                  props.onTextStamp?.(anchor.x, anchor.y);
                  pointer.closeTextBox();
                }}
                onClose={() => pointer.closeTextBox()}
              />
            )}
            <SizeBadge target={badgeRect} pixelSize={pixelSize} scrollHostRef={scrollRef} />
          </div>
        </div>
      </div>
      <NavigationOverlay navigation={navigation} />
    </div>
  );
}
