import { celKey } from '../core/document/cel';
import type { Document } from '../core/document/document';
import { tagFrameIds, tweenSpanFrameIds } from '../core/document/frameRange';
import { tweenKind } from '../core/document/tweenSpan';
import { describeLinks } from '../core/ops/describe/describeLinks';
import type { FrameRow, TagRow, TweenRow } from './editorSnapshot';

export function frameRows(document: Document): FrameRow[] {
  return document.frames.map((frame) => ({
    id: frame.id,
    durationMs: frame.durationMs,
    hasLayerOrder: frame.layerOrder !== undefined,
  }));
}

/** The tween spans that still cover frames; one collapsed to a single frame or missing an end is left out. */
export function tweenRows(document: Document): TweenRow[] {
  return document.tweens.flatMap((span) => {
    const frameIds = tweenSpanFrameIds(document, span);
    if (frameIds.length === 0) return [];
    return [{ id: span.id, layerId: span.layerId, frameIds, easing: span.easing, kind: tweenKind(span) }];
  });
}

/** The tags whose end frames both exist, their ends as frame indices. */
export function tagRows(document: Document): TagRow[] {
  return document.tags.flatMap((tag) => {
    if (tagFrameIds(document, tag).length === 0) return [];
    const indexOf = (frameId: string) => document.frames.findIndex((frame) => frame.id === frameId);
    return [
      {
        id: tag.id,
        name: tag.name,
        from: indexOf(tag.fromFrameId),
        to: indexOf(tag.toFrameId),
        direction: tag.direction,
        color: tag.color,
      },
    ];
  });
}

/** Cel key → "g" and the position of its link group, for cels sharing an image with other frames of their layer. */
export function celLinkKeys(document: Document): Map<string, string> {
  const keys = new Map<string, string>();
  describeLinks(document).forEach((group, position) => {
    for (const frameId of group.frameIds) keys.set(celKey(group.layerId, frameId), `g${position}`);
  });
  return keys;
}
