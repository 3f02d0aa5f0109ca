import type { Document, Frame } from '../../document/document';
import { opField, type Op } from '../op';
import { opFailure, type OpFailureResult } from '../opResult';
import { plainValueText } from '../../document/plainValueText';
import { frameBlockEnds } from './frameBlockEnds';

/*
 * The typed reads of the frame ops. Each gives the value or the failure that
 * refuses it, so a bad value never reaches a command.
 */

/** Whether the op gives a value under the key: absent and null leave a parameter to its default. */
export function givenParam(op: Op, key: string): boolean {
  const value = opField(op, key);
  return value !== undefined && value !== null;
}

/** The index of the frame the value names; -1 when it names none. */
export function frameIndexOf(document: Pick<Document, 'frames'>, id: unknown): number {
  return typeof id === 'string' ? document.frames.findIndex((frame) => frame.id === id) : -1;
}

/** The frame the op names under the key. */
export function namedFrame(document: Pick<Document, 'frames'>, op: Op, key: string): Frame | OpFailureResult {
  const id = opField(op, key);
  const index = frameIndexOf(document, id);
  return index >= 0 ? document.frames[index] : opFailure(`unknown frame: ${plainValueText(id)}`);
}

/** The refusal of the first listed id that names no frame. */
export function unknownListedFrame(
  document: Pick<Document, 'frames'>,
  ids: readonly unknown[],
): OpFailureResult | undefined {
  const at = ids.findIndex((id) => frameIndexOf(document, id) < 0);
  return at < 0 ? undefined : opFailure(`unknown frame: ${plainValueText(ids[at])}`);
}

/** A listed set of frames: the ids in list order with their lowest and highest index. */
export interface FrameSelection {
  ids: string[];
  low: number;
  high: number;
}

/**
 * The frame ids listed under the key: a non-empty list ("{op} needs at least
 * 1 frameId"), without repeats, each naming a frame; with `block` they must
 * also sit side by side.
 */
export function listedFrames(
  document: Pick<Document, 'frames'>,
  op: Op,
  opLabel: string,
  block: boolean,
  key = 'frameIds',
): FrameSelection | OpFailureResult {
  const value = opField(op, key);
  if (!Array.isArray(value) || value.length === 0) return opFailure(`${opLabel} needs at least 1 frameId`);
  if (new Set(value).size !== value.length) return opFailure('duplicate frameIds');
  const unknown = unknownListedFrame(document, value);
  if (unknown) return unknown;
  const ids = value as string[];
  const indices = ids.map((id) => frameIndexOf(document, id));
  if (block && !frameBlockEnds(document.frames, ids)) return opFailure('frameIds must be a contiguous block');
  return { ids, low: Math.min(...indices), high: Math.max(...indices) };
}

/** An integer position from 0 to `max`, or the message with the value after it. */
export function positionParam(op: Op, key: string, max: number, message: string): number | OpFailureResult {
  const value = opField(op, key);
  if (typeof value === 'number' && Number.isInteger(value) && value >= 0 && value <= max) return value;
  return opFailure(`${message}: ${plainValueText(value)}`);
}

export const minFrameDurationMs = 10;
export const maxFrameDurationMs = 10000;

/** A frame duration in whole milliseconds (halves round up), within the bounds a frame may have. */
export function frameDurationParam(value: unknown): number | OpFailureResult {
  if (typeof value === 'number' && value >= minFrameDurationMs && value <= maxFrameDurationMs) {
    return Math.round(value);
  }
  return opFailure(`invalid durationMs (10\u201310000): ${plainValueText(value)}`);
}
