import type { Document } from '../../document/document';
import { playDirections, type FrameTag, type PlayDirection } from '../../document/frameTag';
import { opField, type Op } from '../op';
import { opFailure, type OpFailureResult } from '../opResult';
import { plainValueText } from '../../document/plainValueText';
import { givenParam } from './frameParams';

/** The tag the op names by `tagId`. */
export function namedTag(document: Pick<Document, 'tags'>, op: Op): FrameTag | OpFailureResult {
  const id = opField(op, 'tagId');
  const tag = document.tags.find((candidate) => candidate.id === id);
  return tag ?? opFailure(`unknown tag: ${plainValueText(id)}`);
}

/** A tag name trimmed, non-empty and unused by the other tags (a value that is not text counts as empty). */
export function checkTagName(
  document: Pick<Document, 'tags'>,
  name: unknown,
  ownId?: string,
): string | OpFailureResult {
  const trimmed = typeof name === 'string' ? name.trim() : '';
  if (trimmed === '') return opFailure('tag name must not be empty');
  if (document.tags.some((tag) => tag.id !== ownId && tag.name === trimmed)) {
    return opFailure(`duplicate tag name: ${trimmed}`);
  }
  return trimmed;
}

/** The playback direction the op names, or the fallback when it names none. */
export function directionParam(op: Op, fallback: PlayDirection): PlayDirection | OpFailureResult {
  if (!givenParam(op, 'direction')) return fallback;
  const direction = opField(op, 'direction');
  return playDirections.includes(direction as PlayDirection)
    ? (direction as PlayDirection)
    : opFailure(`unknown direction: ${plainValueText(direction)}`);
}
