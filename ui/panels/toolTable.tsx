import {
  Bone,
  Box,
  Circle,
  Eraser,
  Grid2x2,
  Hand,
  Lasso,
  Move,
  PaintBucket,
  Pencil,
  Pipette,
  Slash,
  Slice,
  Square,
  SquareDashed,
  Type,
  Wand,
  Waypoints,
  ZoomIn,
} from 'lucide-react';
import type { ComponentType } from 'react';
import type { UiTextKey, UiTextTable } from '../resources/uiTextCatalog';
import { GradientGlyph } from './GradientGlyph';

/** A key of the catalogue whose entry is a plain text. */
export type PlainTextKey = { [Key in UiTextKey]: UiTextTable[Key] extends string ? Key : never }[UiTextKey];

export type ToolIcon = ComponentType<{ size?: number; strokeWidth?: number; fill?: string }>;

/** One tool of the rail: its id, name, icon, the keymap command that chooses it and a usage hint. */
export interface ToolEntry {
  id: string;
  labelKey: PlainTextKey;
  Icon: ToolIcon;
  command: string;
  hintKey?: PlainTextKey;
  /** The icon is drawn filled. */
  solid?: true;
}

function entry(id: string, labelKey: PlainTextKey, Icon: ToolIcon, command: string, more: Partial<ToolEntry> = {}): ToolEntry {
  return { id, labelKey, Icon, command, ...more };
}

/** Every tool the rail offers, in rail order; the fill and shape tools fold into groups. */
export const toolTable: readonly ToolEntry[] = [
  entry('pen', 'tool.pen', Pencil, 'tool.pen'),
  entry('eraser', 'tool.eraser', Eraser, 'tool.eraser'),
  entry('fill', 'tool.fill', PaintBucket, 'tool.fill'),
  entry('gradient', 'tool.gradient', GradientGlyph, 'tool.fill'),
  entry('lasso-fill', 'tool.lassoFill', Lasso, 'tool.fill', { solid: true }),
  entry('eyedropper', 'tool.eyedropper', Pipette, 'tool.eyedropper'),
  entry('line', 'tool.line', Slash, 'tool.line'),
  entry('polyline', 'tool.polyline', Waypoints, 'tool.line'),
  entry('rect', 'tool.rect', Square, 'tool.shapeRect'),
  entry('rect-fill', 'tool.rectFill', Square, 'tool.shapeRect', { solid: true }),
  entry('ellipse', 'tool.ellipse', Circle, 'tool.shapeEllipse'),
  entry('ellipse-fill', 'tool.ellipseFill', Circle, 'tool.shapeEllipse', { solid: true }),
  entry('isoShape', 'tool.isoShape', Box, 'tool.isoShape', { hintKey: 'tool.isoShapeHint' }),
  entry('text', 'tool.text', Type, 'tool.text', { hintKey: 'tool.textHint' }),
  entry('select-rect', 'tool.selectRect', SquareDashed, 'tool.selectRect', { hintKey: 'tool.selectHint' }),
  entry('select-lasso', 'tool.selectLasso', Lasso, 'tool.selectLasso', { hintKey: 'tool.selectHint' }),
  entry('select-wand', 'tool.selectWand', Wand, 'tool.selectWand', { hintKey: 'tool.selectWandHint' }),
  entry('slice', 'tool.slice', Slice, 'tool.slice', { hintKey: 'tool.sliceHint' }),
  entry('move', 'tool.move', Move, 'tool.move', { hintKey: 'tool.moveHint' }),
  entry('puppet', 'tool.puppet', Bone, 'tool.puppet'),
  entry('mesh', 'tool.mesh', Grid2x2, 'tool.mesh'),
  entry('zoom', 'tool.zoom', ZoomIn, 'tool.zoom', { hintKey: 'tool.zoomHint' }),
  entry('hand', 'tool.hand', Hand, 'tool.hand', { hintKey: 'tool.handHint' }),
];

/** A flyout of the rail: its members, its title and the name of its strip. */
export interface ToolGroup {
  tools: readonly ToolEntry[];
  titleKey: PlainTextKey;
  ariaKey: PlainTextKey;
}

function membersOf(ids: readonly string[]): ToolEntry[] {
  return ids.map((id) => toolTable.find((tool) => tool.id === id) as ToolEntry);
}

export const fillToolGroup: ToolGroup = {
  tools: membersOf(['fill', 'gradient', 'lasso-fill']),
  titleKey: 'tool.fillsTitle',
  ariaKey: 'tool.fillsAria',
};

export const shapeToolGroup: ToolGroup = {
  tools: membersOf(['line', 'polyline', 'rect', 'rect-fill', 'ellipse', 'ellipse-fill']),
  titleKey: 'tool.shapesTitle',
  ariaKey: 'tool.shapesAria',
};

/** The rail's slots from the top: a tool of its own or a group. */
export type RailSlot = { tool: ToolEntry } | { group: ToolGroup };

export const railSlots: readonly RailSlot[] = [
  ...membersOf(['pen', 'eraser']).map((tool) => ({ tool })),
  { group: fillToolGroup },
  { tool: membersOf(['eyedropper'])[0] },
  { group: shapeToolGroup },
  ...membersOf(['isoShape', 'text', 'select-rect', 'select-lasso', 'select-wand', 'slice', 'move', 'puppet', 'mesh', 'zoom', 'hand']).map(
    (tool) => ({ tool }),
  ),
];

/** The tool reached only by its key and the Edit menu. */
export const transformToolId = 'transform';
