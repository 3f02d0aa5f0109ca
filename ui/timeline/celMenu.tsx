import { ClipboardPaste, Copy, CopyPlus, Eraser, FlipHorizontal2, FlipVertical2, Link, Pentagon, SquareDashed, Trash2, Unlink } from 'lucide-react';
import type { ContextMenuItem } from '../chrome/contextMenu';
import { easingOptions } from '../chrome/easingOptions';
import type { Easing } from '../core/document/tweenSpan';
import type { TweenRow } from '../editor/editorSnapshot';
import type { UiTextTable } from '../resources/uiTextCatalog';

/** The cels a cel menu acts on and what it knows of them. */
export interface CelMenuInput {
  texts: UiTextTable;
  /** The layer and frame right-clicked. */
  layerId: string;
  frameId: string;
  frameIndex: number;
  frameCount: number;
  /** The layers and frames acted on: the cel range when the cel lies in it, else that cel. */
  layerIds: readonly string[];
  frameIds: readonly string[];
  /** Whether every acted-on layer's cels over those frames already share one link group. */
  allLinked: boolean;
  anyLinked: boolean;
  anyDrawn: boolean;
  clipboardCels: number;
  /** Any of those frames of this layer lies in a tween span. */
  inTween: boolean;
  /** The span of the right-clicked cel, if any. */
  span: TweenRow | null;
  /** The heading and items of a placed part layer, when the cel's layer is one and there is one layer. */
  partItems: readonly ContextMenuItem[] | null;
  modifierHint: string;
}

export interface CelMenuActions {
  onLoadCelSelection(): void;
  onLinkCels(): void;
  onUnlinkCels(): void;
  onCopyCels(): void;
  onPasteCels(): void;
  onClearCels(): void;
  onFlipCels(axis: 'x' | 'y'): void;
  onMakeRange?(): void;
  onDuplicateFrame(): void;
  onDeleteFrame(): void;
  onDeleteFrames(): void;
  onKeyframeRange?(kind: 'freeTransform' | 'mesh' | 'puppet'): void;
  onPathRange?(): void;
  onWaveRange?(): void;
  onOpenTweenSession?(): void;
  onBakeTween?(): void;
  onSetTweenEasing?(easing: Easing): void;
}

/** The menu of a cel, acting on the cel range it lies in or on the cel alone. */
export function celMenuItems(input: CelMenuInput, actions: CelMenuActions): ContextMenuItem[] {
  const { texts } = input;
  const layers = input.layerIds.length;
  const frames = input.frameIds.length;
  const severalLayers = layers > 1;
  const items: ContextMenuItem[] = [
    { label: texts['timeline.loadCelSelection'], icon: <SquareDashed size={14} />, kbd: input.modifierHint, onSelect: actions.onLoadCelSelection },
    { kind: 'separator' },
    { label: texts['timeline.linkCels'], icon: <Link size={14} />, disabled: frames < 2 || input.allLinked, onSelect: actions.onLinkCels },
    { label: texts['timeline.unlinkCels'], icon: <Unlink size={14} />, disabled: !input.anyLinked, onSelect: actions.onUnlinkCels },
    { kind: 'separator' },
    {
      label: frames > 1 ? texts['timeline.copyCels'](frames) : texts['timeline.copyCel'],
      icon: <Copy size={14} />,
      disabled: severalLayers,
      onSelect: actions.onCopyCels,
    },
  ];
  if (input.clipboardCels > 0) {
    items.push({
      label: texts['timeline.pasteCelsHere'](input.clipboardCels),
      icon: <ClipboardPaste size={14} />,
      disabled: severalLayers,
      onSelect: actions.onPasteCels,
    });
  }
  items.push(
    {
      label: frames * layers > 1 ? texts['timeline.clearCels'](frames * layers) : texts['timeline.clearCel'],
      icon: <Eraser size={14} />,
      disabled: !input.anyDrawn,
      onSelect: actions.onClearCels,
    },
    { label: texts['menu.edit.flipH'], icon: <FlipHorizontal2 size={14} />, disabled: !input.anyDrawn, onSelect: () => actions.onFlipCels('x') },
    { label: texts['menu.edit.flipV'], icon: <FlipVertical2 size={14} />, disabled: !input.anyDrawn, onSelect: () => actions.onFlipCels('y') },
  );
  if (input.partItems && !severalLayers) items.push({ kind: 'separator' }, ...input.partItems);
  if (actions.onMakeRange) {
    items.push({ kind: 'separator' }, { label: texts['menu.makePart'], icon: <Pentagon size={14} />, onSelect: actions.onMakeRange });
  }
  items.push(
    { kind: 'separator' },
    { label: texts['timeline.duplicateFrame'], icon: <CopyPlus size={14} />, onSelect: actions.onDuplicateFrame },
    { label: texts['timeline.deleteFrame'], icon: <Trash2 size={14} />, danger: true, disabled: input.frameCount <= 1, onSelect: actions.onDeleteFrame },
  );
  if (frames >= 2) {
    items.push({
      label: texts['timeline.deleteFrames'](frames),
      icon: <Trash2 size={14} />,
      danger: true,
      disabled: frames >= input.frameCount,
      onSelect: actions.onDeleteFrames,
    });
  }
  const { onKeyframeRange, onPathRange, onWaveRange } = actions;
  if (frames >= 2 && !severalLayers && onKeyframeRange && onPathRange && onWaveRange) {
    const disabled = input.inTween;
    items.push(
      { kind: 'separator' },
      { kind: 'label', label: texts['timeline.keyframeLabel'] },
      { label: texts['timeline.keyframeFree'], disabled, onSelect: () => onKeyframeRange('freeTransform') },
      { label: texts['timeline.keyframeMesh'], disabled, onSelect: () => onKeyframeRange('mesh') },
      { label: texts['timeline.keyframePuppet'], disabled, onSelect: () => onKeyframeRange('puppet') },
      { label: texts['timeline.pathAnimate'], disabled, onSelect: onPathRange },
      { label: texts['timeline.waveAnimate'], disabled, onSelect: onWaveRange },
    );
  }
  const { span } = input;
  const { onOpenTweenSession, onBakeTween, onSetTweenEasing } = actions;
  if (span && onOpenTweenSession && onBakeTween && onSetTweenEasing) {
    items.push(
      { kind: 'separator' },
      { kind: 'label', label: texts['timeline.tweenLabel'](span.frameIds.length) },
      { label: texts['timeline.tweenEdit'], disabled: span.kind === 'rotate', onSelect: onOpenTweenSession },
      { label: texts['timeline.tweenBake'], onSelect: onBakeTween },
      { kind: 'label', label: texts['timeline.easingLabel'] },
      ...easingOptions.map(({ easing, key }) => ({ label: texts[key], checked: span.easing === easing, onSelect: () => onSetTweenEasing(easing) })),
    );
  }
  return items;
}
