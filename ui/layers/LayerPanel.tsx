import { ChevronDown, ChevronRight, Folder, FolderPlus, Plus } from 'lucide-react';
import { useRef, useState, type MouseEvent, type PointerEvent as ReactPointerEvent, type ReactNode } from 'react';
import { classNames } from '../chrome/classNames';
import { useContextMenu } from '../chrome/contextMenu';
import { useShortcutText } from '../chrome/shortcutText';
import { ToolButton } from '../chrome/ToolButton';
import type { HexColor } from '../core/document/color';
import type { Rect } from '../core/document/rect';
import type { CanvasSize, LayerOrderRule, LayerRow, SnapshotImage } from '../editor/editorSnapshot';
import { getTimelineClipboard } from '../editor/timelineClipboard';
import { useUiText } from '../editor/uiLanguage';
import { Panel } from '../panels/Panel';
import { DiamondIcon } from '../stage/partIcons';
import { layerDisplayRows, type LayerDisplayRow } from './layerDisplayRows';
import { dropLayers, type LayerDropAction } from './layerDrop';
import { layerMenuItems, type LayerMenuActions } from './layerMenuItems';
import { LayerNameInput } from './LayerNameInput';
import styles from './LayerPanel.module.css';
import { LayerPropertiesDialog } from './LayerPropertiesDialog';
import { LayerToggleButton } from './LayerToggleButton';
import { PixelThumbnail } from './PixelThumbnail';
import { clickLayerSelection } from './layerSelectionRules';
import type { OutlineChangeHandler } from './outlineChange';
import type { PartHandlers } from './partHandlers';
import { useLayerRowDrag, type LayerDrag } from './useLayerRowDrag';
import { useSwapAnimation } from './useSwapAnimation';

export interface LayerPanelProps extends Omit<LayerMenuActions, 'onOpenProperties' | 'onStartRename' | 'onSelectLayerCels'> {
  /** The active frame's layers, bottom first, with a frame order being edited already applied. */
  layers: readonly LayerRow[];
  cels: ReadonlyMap<string, SnapshotImage | null>;
  layerCrops: ReadonlyMap<string, Rect | null>;
  canvasSize: CanvasSize;
  palette: readonly HexColor[];
  activeLayerId: string;
  activeFrameId: string;
  selectedLayerIds: readonly string[];
  setSelectedLayerIds: (ids: string[]) => void;
  soloLayerId: string | null;
  onSelectLayer: (layerId: string) => void;
  onRenameLayer: (layerId: string, name: string) => void;
  onMoveLayerTo: LayerDropAction;
  onCopyLayerTo: LayerDropAction;
  onSetLayerOpacity: (layerId: string, value: number) => void;
  onSetLayerOutline: (layerId: string, ...change: Parameters<OutlineChangeHandler>) => void;
  partHandlers?: PartHandlers;
  /** A frame's layer order is being edited: rows may only be reordered among their siblings. */
  reorderOnly: boolean;
  orderRule: LayerOrderRule | null;
  playing: boolean;
  /** The panel's title: the dock's tab strip. */
  chips: ReactNode;
}

const iconProps = { size: 13, strokeWidth: 1.75 } as const;
const headIconProps = { size: 14, strokeWidth: 1.75 } as const;

/** Whether a pointer event began on a control of the row rather than on the row itself. */
function onControl(event: MouseEvent | ReactPointerEvent): boolean {
  return event.target instanceof Element && event.target.closest('button, input') !== null;
}

/** A frame number as the user reads it: 1-based, two digits at least. */
const frameLabel = (index: number) => String(index + 1).padStart(2, '0');

/**
 * The layers of the active frame as a tree, top of the stack first: show,
 * isolate, lock, fold, rename, select, drag to reorder or (with Alt) copy,
 * and a menu for the rest. It keeps only view state; every change goes to
 * the callbacks, and the next snapshot repaints it.
 */
export function LayerPanel(props: LayerPanelProps) {
  const { layers, cels, activeLayerId, activeFrameId, selectedLayerIds, soloLayerId, orderRule, partHandlers, reorderOnly } = props;
  const text = useUiText();
  const shortcut = useShortcutText();
  const openMenu = useContextMenu();
  const [renamingId, setRenamingId] = useState<string | null>(null);
  const [propertiesId, setPropertiesId] = useState<string | null>(null);
  const listRef = useRef<HTMLDivElement>(null);
  const rows = layerDisplayRows(layers);

  const drop = (drag: LayerDrag, copy: boolean) => {
    const target = rows[drag.overRow]?.layer;
    if (!target) return;
    dropLayers(layers, {
      targetId: target.id,
      draggedId: drag.layerId,
      selected: selectedLayerIds,
      zone: drag.zone,
      action: copy && !reorderOnly ? props.onCopyLayerTo : props.onMoveLayerTo,
      copy: copy && !reorderOnly,
      reorderOnly,
    });
  };
  const { drag, pressRow, enterRow, moveOverRow } = useLayerRowDrag(drop);
  useSwapAnimation(listRef, 'data-panel-layer', rows.map((row) => row.layer.id).join(','), !props.playing && drag === null);

  const menuActions: LayerMenuActions = {
    ...props,
    onOpenProperties: setPropertiesId,
    onStartRename: setRenamingId,
  };

  const clickRow = (layer: LayerRow, event: MouseEvent) => {
    if (onControl(event)) return;
    const toggle = event.metaKey || event.ctrlKey;
    const { selection, activate } = clickLayerSelection(
      rows.map((row) => row.layer),
      selectedLayerIds,
      activeLayerId,
      layer.id,
      { shift: event.shiftKey, toggle },
    );
    props.setSelectedLayerIds(selection);
    if (activate) props.onSelectLayer(layer.id);
  };

  const entersPart = (layer: LayerRow) => partHandlers !== undefined && layer.kind === 'clip' && layer.placement !== undefined;

  const doubleClickRow = (layer: LayerRow, event: MouseEvent) => {
    if (onControl(event)) return;
    if (entersPart(layer)) partHandlers!.onEnter(layer.id);
    else setPropertiesId(layer.id);
  };

  const doubleClickName = (layer: LayerRow, event: MouseEvent) => {
    event.stopPropagation();
    if (entersPart(layer)) partHandlers!.onEnter(layer.id);
    else setRenamingId(layer.id);
  };

  const openLayerMenu = (row: LayerDisplayRow, event: MouseEvent) => {
    const { layer } = row;
    const selected = selectedLayerIds.includes(layer.id) ? selectedLayerIds : [layer.id];
    if (selected !== selectedLayerIds) props.setSelectedLayerIds([layer.id]);
    props.onSelectLayer(layer.id);
    const clipboard = getTimelineClipboard();
    openMenu(
      event,
      layerMenuItems({
        layer,
        layers,
        selected,
        locked: row.locked,
        soloLayerId,
        clipboardLayers: clipboard?.kind === 'layers' ? clipboard.layers.length : 0,
        partHandlers,
        actions: menuActions,
        text,
        shortcut,
      }),
    );
  };

  const picture = (layer: LayerRow, size: number) => {
    const image = cels.get(`${layer.id}:${activeFrameId}`) ?? null;
    if (!image) return <span className={styles.emptyPicture} style={{ width: size, height: size }} />;
    return (
      <span className={styles.picture}>
        <PixelThumbnail image={image} canvasSize={props.canvasSize} crop={props.layerCrops.get(layer.id) ?? null} size={size} />
      </span>
    );
  };

  const renderRow = (row: LayerDisplayRow, index: number) => {
    const { layer, depth, locked } = row;
    const isGroup = layer.kind === 'group';
    const placement = layer.kind === 'clip' ? layer.placement : undefined;
    const solo = soloLayerId === layer.id;
    const lockInherited = locked && !layer.locked;
    const draggedAway = drag !== null && drag.fromRow === index && drag.overRow !== index;
    const dropMark = drag !== null && drag.overRow === index && drag.fromRow !== index ? drag.zone : undefined;
    const visibilityTitle = solo ? text['timeline.soloBadge'] : layer.visible ? text['timeline.layerHide'] : text['timeline.layerShow'];
    const lockTitle = lockInherited
      ? text['timeline.layerLockedInherited']
      : layer.locked
        ? text['timeline.layerUnlock']
        : text['timeline.layerLock'];
    return (
      <div
        key={layer.id}
        className={classNames(
          styles.row,
          layer.id === activeLayerId && styles.active,
          selectedLayerIds.length > 1 && selectedLayerIds.includes(layer.id) && styles.selected,
          !layer.visible && styles.hidden,
          layer.kind === 'clip' && styles.clipLayer,
          draggedAway && styles.dragging,
        )}
        style={{ paddingLeft: 4 + 14 * depth, ...(layer.label ? { '--label-tint': layer.label } : {}) }}
        data-panel-layer={layer.id}
        data-active={layer.id === activeLayerId}
        data-selected={selectedLayerIds.length > 1 && selectedLayerIds.includes(layer.id)}
        data-drop={dropMark}
        data-labelled={layer.label !== undefined}
        onPointerDown={(event) => {
          if (!onControl(event)) pressRow(layer.id, index, event);
        }}
        onPointerEnter={() => enterRow(index)}
        onPointerMove={(event) => moveOverRow(index, isGroup, event)}
        onClick={(event) => clickRow(layer, event)}
        onDoubleClick={(event) => doubleClickRow(layer, event)}
        onContextMenu={(event) => openLayerMenu(row, event)}
      >
        {orderRule?.movedLayerIds.includes(layer.id) && (
          <span className={styles.movedMark} title={text['frameOrder.rowMoved']} data-moved-mark="" />
        )}
        {isGroup && (
          <button
            type="button"
            className={styles.iconButton}
            title={layer.collapsed ? text['timeline.expandGroup'] : text['timeline.collapseGroup']}
            aria-label={layer.collapsed ? text['timeline.expandGroup'] : text['timeline.collapseGroup']}
            data-disclosure=""
            onClick={() => props.onToggleLayerCollapsed(layer.id)}
          >
            {layer.collapsed ? <ChevronRight {...iconProps} /> : <ChevronDown {...iconProps} />}
          </button>
        )}
        <LayerToggleButton
          kind="eye"
          label={visibilityTitle}
          on={layer.visible}
          solo={solo}
          onToggle={(altKey) => (altKey ? props.onToggleSolo(layer.id) : props.onToggleVisibility(layer.id))}
        />
        <LayerToggleButton kind="lock" label={lockTitle} on={locked} disabled={lockInherited} onToggle={() => props.onToggleLocked(layer.id)} />
        {isGroup ? (
          <span className={styles.folder}>
            <Folder {...iconProps} />
          </span>
        ) : placement ? null : (
          picture(layer, 30)
        )}
        {renamingId === layer.id ? (
          <LayerNameInput
            name={layer.name}
            className={styles.nameInput}
            onRename={(name) => props.onRenameLayer(layer.id, name)}
            onDone={() => setRenamingId(null)}
          />
        ) : placement ? (
          <span className={styles.nameColumn}>
            <span className={styles.name} onDoubleClick={(event) => doubleClickName(layer, event)}>
              {layer.name}
            </span>
            <span className={styles.partChip} title={text['timeline.partThumbHint'](placement.clipName)}>
              {picture(layer, 22)}
              <DiamondIcon size={11} strokeWidth={1.75} />
              <span className={styles.partName}>{placement.clipName}</span>
            </span>
          </span>
        ) : (
          <span className={styles.name} onDoubleClick={(event) => doubleClickName(layer, event)}>
            {layer.name}
          </span>
        )}
      </div>
    );
  };

  const propertiesLayer = propertiesId === null ? undefined : layers.find((layer) => layer.id === propertiesId);

  return (
    <Panel
      title={props.chips}
      padded={false}
      className={styles.panel}
      bodyClassName={styles.body}
      actions={
        <>
          <ToolButton iconOnly label={text['timeline.addGroup']} onClick={props.onAddGroup} data-add-group="">
            <FolderPlus {...headIconProps} />
          </ToolButton>
          <ToolButton iconOnly label={text['timeline.addLayer']} onClick={props.onAddLayer} data-add-layer="">
            <Plus {...headIconProps} />
          </ToolButton>
        </>
      }
    >
      <div className={styles.list} ref={listRef} data-layer-panel="" data-reorder-only={reorderOnly}>
        {orderRule && (
          <div className={styles.ruleBanner} title={text['frameOrder.ruleTitle'](frameLabel(orderRule.frameIndex))}>
            <span className={styles.stairMark} aria-hidden="true" />
            <span>{text['frameOrder.rule']}</span>
            <span className={styles.ruleFrame}>f{frameLabel(orderRule.frameIndex)}</span>
          </div>
        )}
        {rows.map(renderRow)}
      </div>
      {propertiesLayer && (
        <LayerPropertiesDialog
          key={propertiesLayer.id}
          layer={propertiesLayer}
          palette={props.palette}
          onRename={(name) => props.onRenameLayer(propertiesLayer.id, name)}
          onSetLabel={(color) => props.onSetLayerLabel(propertiesLayer.id, color)}
          onSetOpacity={(value) => props.onSetLayerOpacity(propertiesLayer.id, value)}
          onToggleAlphaLocked={() => props.onToggleAlphaLocked(propertiesLayer.id)}
          onSetOutline={(outline, live) => props.onSetLayerOutline(propertiesLayer.id, outline, live)}
          onClose={() => setPropertiesId(null)}
        />
      )}
    </Panel>
  );
}
